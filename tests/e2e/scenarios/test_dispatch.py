"""Transfer, Qlik and spreadsheet files: saved or copied where they belong,
without the viewer, and the run ends."""
from harness import OrvTestCase

SAVE_TITLE = "OrvPC - Salvar arquivo como ..."
TEXT_FILTER = "Arquivo Texto Simples (*.txt)"
CSV_FILTER = "Arquivo Texto separado por ponto-e-virgula (*.csv)"
TEXT_DATA = "linha de transfer\u00eancia 1\r\nlinha 2 \u20ac\r\n".encode("cp1252")
CSV_DATA = b"cnpj;nome;valor\r\n123;Transportes;10,50\r\n"


class TransferFileTest(OrvTestCase):
    def test_transfer_file_is_saved_where_the_user_says_and_the_download_stays(self):
        cases = [
            # name, content, proposed name, filter shown
            ("TRAextratra[1].orvweb", TEXT_DATA, "extratra", TEXT_FILTER),
            ("tra-relatorio.orvweb", TEXT_DATA, "-relatorio", TEXT_FILTER),
            ("TRAdados[2].orvweb", CSV_DATA, "dados", CSV_FILTER),
        ]
        for name, content, proposed, file_type in cases:
            with self.subTest(name):
                self.wine.remove(r"C:\orvtra")
                path = self.input_file(name, content)
                run = self.start(path)
                dialog = run.file_dialog()
                self.assertNoViewer(run)
                self.assertEqual(
                    (dialog["caption"], dialog["file_name"], dialog["folder"], dialog["file_type"]),
                    (SAVE_TITLE, proposed, r"C:\orvtra", file_type))
                target = r"C:\orvtra\saved-" + proposed.strip("-") + ".txt"
                run.save_dialog(path=target)
                self.assertEndsWithoutWindows(run)
                self.assertFileBytes(target, content)
                self.assertEqual(self.wine.read_file(path), content)

    def test_transfer_file_keeps_the_proposed_name_with_the_filter_extension(self):
        path = self.input_file("TRAdados[1].orvweb", CSV_DATA)
        run = self.start(path)
        run.save_dialog()
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.wine.list_dir(r"C:\orvtra"), ["dados.csv"])
        self.assertFileBytes(r"C:\orvtra\dados.csv", CSV_DATA)

    def test_transfer_file_replaces_an_existing_file_after_asking(self):
        target = r"C:\orvtra\existente.txt"
        self.wine.write_file(target, b"old")
        path = self.input_file("TRAexistente.orvweb", TEXT_DATA)
        run = self.start(path)
        answer = run.save_dialog(path=target, overwrite="yes")
        self.assertIsNotNone(answer["overwrite_prompt"], "replacing a file is asked first")
        self.assertEndsWithoutWindows(run)
        self.assertFileBytes(target, TEXT_DATA)

    def test_cancelled_transfer_writes_nothing(self):
        path = self.input_file("TRAcancelado.orvweb", TEXT_DATA)
        run = self.start(path)
        run.save_dialog(cancel=True)
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.wine.list_dir(r"C:\orvtra"), [])
        self.assertEqual(self.wine.read_file(path), TEXT_DATA)


class QlikFileTest(OrvTestCase):
    def test_qlik_file_is_saved_under_its_report_name_and_the_download_deleted(self):
        cases = [
            ("QLK202-ab12cd0523[1].orvweb", "CONTAS A PAGAR - MENSAL - QLIK - ab12cd 0523"),
            ("QLK240-xy98zw1224.orvweb", "FATURAS VENCIDAS - QLIK - xy98zw 1224"),
            ("QLK999-abcdef1234.orvweb", "999-abcdef1234"),
        ]
        for name, proposed in cases:
            with self.subTest(name):
                self.wine.remove(r"C:\orvtra")
                path = self.input_file(name, CSV_DATA)
                run = self.start(path)
                dialog = run.file_dialog()
                self.assertNoViewer(run)
                self.assertEqual(
                    (dialog["caption"], dialog["file_name"], dialog["folder"], dialog["file_type"]),
                    (SAVE_TITLE, proposed, r"C:\orvtra\Qlik", CSV_FILTER))
                run.save_dialog()           # the proposed name as it is
                self.assertEndsWithoutWindows(run)
                self.assertFileBytes(r"C:\orvtra\Qlik" + "\\" + proposed + ".csv", CSV_DATA)
                self.assertFalse(self.wine.exists(path), "the download is deleted after saving")

    def test_cancelled_qlik_save_keeps_the_download(self):
        path = self.input_file("QLK202-ab12cd0523.orvweb", CSV_DATA)
        run = self.start(path)
        run.save_dialog(cancel=True)
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.wine.list_dir(r"C:\orvtra\Qlik"), [])
        self.assertEqual(self.wine.read_file(path), CSV_DATA)


class SpreadsheetFileTest(OrvTestCase):
    def test_spreadsheet_file_is_copied_to_the_transfer_folder_and_opened_by_the_shell(self):
        path = self.input_file("CSVvendas_csv[2].orvweb", CSV_DATA)
        run = self.start(path)
        self.assertEndsWithoutWindows(run)
        target = r"C:\orvtra\vendas_.csv"
        self.assertFileBytes(target, CSV_DATA)
        self.assertEqual(self.wine.read_file(path), CSV_DATA)
        opened = self.poll(self.shell_opened, message="the shell did not open the copy")
        self.assertEqual(opened, [rf'"C:\Orv\recorder.exe" "{target}"'])

    def test_labels_pdf_printing_and_conference_say_they_are_not_available_yet(self):
        cases = [
            ("BAR0001#0099ABC[1].orvweb", "A impress\u00e3o de etiquetas", "Orv PC"),
            ("PDF0001#0099ABC[1].orvweb", "A impress\u00e3o de arquivos PDF", "Orv PC"),
            ("carga 12.orvconf", "A confer\u00eancia com leitor", "OrvConf - Confer\u00eancia com leitor"),
        ]
        for name, what, caption in cases:
            with self.subTest(name):
                path = self.input_file(name, "linha 1\r\n")
                run = self.start(path)
                self.assertMessageBox(run, what + " ainda n\u00e3o est\u00e1 dispon\u00edvel nesta vers\u00e3o.",
                                      caption=caption)
                self.assertEndsWithoutWindows(run)
                self.assertEqual(self.wine.read_file(path), b"linha 1\r\n")
