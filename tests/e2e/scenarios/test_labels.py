"""Label files ("BAR...") decompressed by our gzip.exe and sent label by label
as raw jobs to CUPS queues; PDF documents ("PDF...") handed to the P2P.exe
stand-in for the graphic printer."""
import gzip
import time

from harness import APP_TITLE, VERSION_TEXT, OrvTestCase
from harness import cups

ORV = r"C:\Orv"
SETTINGS = ORV + r"\ravizo.ini"
GZIP_EXE = ORV + r"\gzip.exe"
P2P_EXE = ORV + r"\P2P.exe"
P2P_LOG = ORV + r"\p2p.log"
P2P_HOLD = ORV + r"\p2p.hold"
WORK_FILES = (ORV + r"\barcode", ORV + r"\barcode.gzip")

WAIT = "Aguarde ..."
COMMENTS = "(enviando etiquetas para impressora)"

# Line 1 is a header the program skips; two labels in the printer's language,
# with an "N" line (sent after a line feed), an 8-bit byte and a line before
# the first marker that the first "<!--BOL-->" discards.
LABELS = (b"<?xml etiquetas?>\r\n"
          b"descartada\r\n"
          b"<!--BOL-->\r\n"
          b"N\r\n"
          b"A50,10,0,4,1,1,N,\"CTRC 0001 S\xc3O PAULO\"\r\n"
          b"B50,60,0,1,2,4,80,B,\"00010001\"\r\n"
          b"P1\r\n"
          b"<!--EOL-->\r\n"
          b"<!--BOL-->\n"
          b"N\n"
          b"A50,10,0,4,1,1,N,\"CTRC 0002\"\n"
          b"P1\n"
          b"<!--EOL-->\n"
          b"depois do fim\n")
LABEL_1 = (b"\nN\r\n"
           b"A50,10,0,4,1,1,N,\"CTRC 0001 S\xc3O PAULO\"\r\n"
           b"B50,60,0,1,2,4,80,B,\"00010001\"\r\n"
           b"P1\r\n")
LABEL_2 = b"\nN\r\nA50,10,0,4,1,1,N,\"CTRC 0002\"\r\nP1\r\n"


def settings_file(**keys):
    return ("[default]\r\n" + "".join(f"{k}={v}\r\n" for k, v in keys.items())).encode("cp1252")


class ToolsCase(OrvTestCase):
    """Two raw queues for the class: "Labels" and "Other"; "Other" is the default printer."""

    @classmethod
    def setUpClass(cls):
        cls.labels = cups.add_raw_queue("Labels")
        cls.other = cups.add_raw_queue("Other")

    @classmethod
    def tearDownClass(cls):
        cls.labels.remove()
        cls.other.remove()

    def setUp(self):
        super().setUp()
        for path in (SETTINGS, P2P_LOG, P2P_HOLD) + WORK_FILES:
            self.wine.remove(path)
            self.addCleanup(self.wine.remove, path)
        for q in (self.labels, self.other):
            q.capture.clear()
        self.known_jobs = {q.name: {j["job-id"] for j in cups.get_jobs(q.name)} for q in (self.labels, self.other)}

    def start_program(self, path, default=None):
        return self.start(path, env={"PRINTER": (default or self.other).name})

    def new_job_names(self, queue, count):
        def names():
            return [j.get("job-name") for j in cups.get_jobs(queue.name)
                    if j["job-id"] not in self.known_jobs[queue.name]]
        # The scheduler may answer for a job before it has all of its attributes.
        self.poll(lambda: len(names()) >= count and None not in names(), message=f"{count} jobs on {queue.name}")
        return names()

    def settings(self):
        """The keys of ravizo.ini (every run of the program writes the panel's defaults there)."""
        if not self.wine.exists(SETTINGS):
            return {}
        lines = self.wine.read_file(SETTINGS).decode("cp1252").splitlines()
        return dict(line.split("=", 1) for line in lines if "=" in line)

    def without_tool(self, path):
        """Takes a tool away from the program folder for one test."""
        saved = self.wine.read_file(path)
        self.wine.remove(path)
        self.addCleanup(self.wine.write_file, path, saved)

    def assertWorkFilesGone(self):
        for path in WORK_FILES[:1]:
            self.assertFalse(self.wine.exists(path), f"{path} is left behind")


class LabelPrintTest(ToolsCase):
    def test_dialog_opens_on_codbarra_and_the_chosen_printer_gets_one_job_per_label(self):
        self.wine.write_file(SETTINGS, settings_file(codbarra=self.labels.name))
        run = self.start_program(self.input_file("BAR0001#0099ABC[1].orvweb", gzip.compress(LABELS)))
        dialog = run.call("print-dialog")
        self.assertEqual(dialog["printer"], self.labels.name, "the dialog opens on the printer saved under codbarra")
        self.assertEqual(dialog["copies"], "1")

        splash = run.call("wait-window", **{"class": "TfrmSplash"})
        self.assertEqual(dialog["owner"], splash["hwnd"])
        self.assertEqual(splash["caption"], "Orv Fatura")
        left, top, right, bottom = splash["rect"]
        self.assertEqual((right - left, bottom - top), (290, 138))
        controls = self.driver.call("children", hwnd=splash["hwnd"])["children"]
        texts = [c["text"] for c in controls if c["class"] == "Static" and c["text"]]
        self.assertEqual(texts, [APP_TITLE, VERSION_TEXT, WAIT, COMMENTS])
        bar = [c for c in controls if c["class"] == "msctls_progress32"]
        self.assertTrue(bar and bar[0]["visible"], "the progress bar shows")

        run.call("print-dialog", printer=self.other.name, copies=2, ok=True)
        jobs = self.other.capture.wait_jobs(4)
        # The print dialog presets collation: each copy is the complete set.
        self.assertEqual(jobs, [LABEL_1, LABEL_2, LABEL_1, LABEL_2])
        self.assertEqual(self.new_job_names(self.other, 4),
                         ["OrvBar Etiqueta 001", "OrvBar Etiqueta 002"] * 2)
        self.assertEqual(self.labels.capture.jobs, [])
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.settings().get("codbarra"), self.other.name, "the chosen printer is kept")
        self.assertWorkFilesGone()

    def test_dollar_name_prints_one_copy_on_the_default_printer_without_a_dialog(self):
        self.wine.write_file(SETTINGS, settings_file(codbarra=self.other.name))
        run = self.start_program(self.input_file("bar$0002.orvweb", gzip.compress(LABELS)), default=self.labels)
        self.assertEqual(self.labels.capture.wait_jobs(2), [LABEL_1, LABEL_2])
        self.assertEqual(self.new_job_names(self.labels, 2), ["OrvBar Etiqueta 001", "OrvBar Etiqueta 002"])
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.other.capture.jobs, [])
        self.assertEqual(self.settings().get("codbarra"), self.other.name)
        self.assertWorkFilesGone()

    def test_cancelled_dialog_prints_and_writes_nothing(self):
        run = self.start_program(self.input_file("BAR0003.orvweb", gzip.compress(LABELS)))
        run.call("print-dialog", cancel=True)
        self.assertEndsWithoutWindows(run)
        self.assertNotIn("codbarra", self.settings())
        for q in (self.labels, self.other):
            self.assertEqual([j for j in cups.get_jobs(q.name) if j["job-id"] not in self.known_jobs[q.name]], [])
        self.assertEqual(self.other.capture.jobs + self.labels.capture.jobs, [])
        self.assertWorkFilesGone()

    def test_file_that_is_not_gzip_is_reported_and_nothing_prints(self):
        path = self.input_file("BAR0004.orvweb", LABELS[:-40])
        run = self.start_program(path)
        self.assertMessageBox(run, "N\u00e3o foi poss\u00edvel descompactar o arquivo de etiquetas. Nada foi impresso.")
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.other.capture.jobs, [])
        self.assertEqual(self.wine.read_file(path), LABELS[:-40], "the input stays as it was")

    def test_truncated_file_is_reported_and_nothing_prints(self):
        packed = gzip.compress(LABELS)
        run = self.start_program(self.input_file("BAR$0005.orvweb", packed[:len(packed) - 10]))
        self.assertMessageBox(run, "N\u00e3o foi poss\u00edvel descompactar o arquivo de etiquetas. Nada foi impresso.")
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.other.capture.jobs, [])

    def test_missing_gzip_is_reported_and_the_run_ends(self):
        self.without_tool(GZIP_EXE)
        run = self.start_program(self.input_file("BAR0006.orvweb", gzip.compress(LABELS)))
        self.assertMessageBox(run, "N\u00e3o foi poss\u00edvel executar gzip", caption="Erro")
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.other.capture.jobs, [])


class PdfPrintTest(ToolsCase):
    def p2p_runs(self):
        if not self.wine.exists(P2P_LOG):
            return []
        lines = self.wine.read_file(P2P_LOG).decode("utf-8").splitlines()
        fields = [line.split("=", 1) for line in lines]
        return [dict(fields[i:i + 3]) for i in range(0, len(fields), 3)]

    def test_tool_gets_the_copy_and_the_stored_printer_and_the_copy_goes(self):
        self.wine.write_file(SETTINGS, settings_file(grafica=self.labels.name))
        self.wine.write_file(P2P_HOLD, b"")
        path = self.input_file("PDF0001.orvweb", b"%PDF-1.4 documento")
        run = self.start_program(path)
        window = run.call("wait-window", **{"class": "TfrmPDFPrint"})
        self.assertEqual(window["caption"], "Orv Fatura")
        left, top, right, bottom = window["rect"]
        self.assertEqual((right - left, bottom - top), (290, 138))
        controls = self.driver.call("children", hwnd=window["hwnd"])["children"]
        self.assertEqual([c["text"] for c in controls if c["class"] == "Static" and c["text"]],
                         [APP_TITLE, VERSION_TEXT, WAIT, COMMENTS])
        self.assertEqual([c["visible"] for c in controls if c["class"] == "msctls_progress32"], [False])
        self.wine.remove(P2P_HOLD)

        self.assertEndsWithoutWindows(run)
        copy = path + ".pdf"
        self.assertEqual(self.p2p_runs(), [{
            "cmdline": f'P2P.exe "{copy}" "{self.labels.name}"', "cwd": ORV, "pdf_existed": "1"}])
        self.assertFalse(self.wine.exists(copy), "the copy is deleted after printing")
        self.assertEqual(self.wine.read_file(path), b"%PDF-1.4 documento", "the input stays")

    def test_without_stored_printer_the_default_is_named_and_an_old_copy_is_replaced(self):
        path = self.input_file("PDF0002.orvweb", b"%PDF-1.4 novo")
        self.wine.write_file(path + ".pdf", b"left by a failed run")
        run = self.start_program(path, default=self.labels)
        self.assertEndsWithoutWindows(run)
        [recorded] = self.p2p_runs()
        self.assertEqual(recorded["cmdline"], f'P2P.exe "{path}.pdf" "{self.labels.name}"')
        self.assertEqual(recorded["pdf_existed"], "1")
        self.assertFalse(self.wine.exists(path + ".pdf"))

    def test_missing_tool_is_reported_and_the_copy_stays(self):
        self.without_tool(P2P_EXE)
        path = self.input_file("PDF0003.orvweb", b"%PDF-1.4 documento")
        run = self.start_program(path)
        self.assertMessageBox(run, "N\u00e3o foi poss\u00edvel executar PDFtoPrinter", caption="Erro")
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.wine.read_file(path + ".pdf"), b"%PDF-1.4 documento")
        self.assertTrue(self.wine.exists(path))
