"""Files that are not what a report should be still open safely, and odd names
go to the branch their first letters choose."""
from harness import APP_TITLE, VERSION_TEXT, OrvTestCase


class BadInputTest(OrvTestCase):
    def open_and_close(self, name, content):
        path = self.input_file(name, content)
        run = self.start(path)
        main = run.main_window(timeout=30000)
        self.assertEqual(main["caption"], f"{name} - {APP_TITLE} - {VERSION_TEXT}")
        editor = run.editor(no_text=True)
        run.close_window(main)
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.wine.read_file(path), content, "the input file is left as it was")
        return editor

    def test_binary_garbage_with_nul_bytes_opens_as_text(self):
        garbage = bytes(range(256)) * 64 + b"\x00\x00\x10\x11\x13\x14\x0c\x1b0"
        self.open_and_close("REL0004#0099ABC[1].orvweb", garbage)

    def test_single_ten_megabyte_line(self):
        editor = self.open_and_close("REL0005#0099ABC[1].orvweb", b"x" * (10 * 1024 * 1024))
        self.assertEqual(editor["line_count"], 1)

    def test_lone_cr_line_ends_split_lines(self):
        path = self.input_file("POR0006#0099ABC[1].orvweb", b"um\rdois\rtres")
        run = self.start(path)
        run.main_window()
        self.poll(lambda: run.editor()["text"] == "um\r\ndois\r\ntres")
        run.kill()

    def test_names_of_two_letters_and_several_dots_open_the_viewer(self):
        for name in ["AB", "rel.orvconf.txt", "x.y.z.orvweb"]:
            with self.subTest(name):
                self.open_and_close(name, b"linha\r\n")

    def test_transfer_name_without_extension_gets_the_text_extension(self):
        path = self.input_file("TRAsemextensao", b"texto\r\n")
        run = self.start(path)
        dialog = run.file_dialog()
        self.assertEqual(dialog["file_name"], "semextensao")
        run.save_dialog(path=r"C:\orvtra\semextensao")
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.wine.read_file(r"C:\orvtra\semextensao.TXT"), b"texto\r\n")
