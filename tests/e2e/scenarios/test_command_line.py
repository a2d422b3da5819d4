"""The command-line check: every wrong command line gets its message and the
program ends without a window of its own."""
from harness import OrvTestCase

INPUT_DIR = r"C:\Orv\in"

WRONG_PARAMETERS = "Par\u00e2metros incorretos"
NOT_FOUND = "Arquivo n\u00e3o encontrado\r"


class CommandLineTest(OrvTestCase):
    def test_wrong_argument_count_or_form_says_parametros_incorretos(self):
        cases = [
            ("no argument", []),
            ("two arguments, the first not reg", ["abc", r"C:\Orv"]),
            ("three arguments", ["reg", r"C:\Orv", "x"]),
            ("reg in upper case", ["REG", r"C:\Prog"]),
        ]
        for label, args in cases:
            with self.subTest(label):
                run = self.start(*args)
                self.assertMessageBox(run, WRONG_PARAMETERS)
                self.assertEndsWithoutWindows(run)

    def test_missing_file_or_directory_says_arquivo_nao_encontrado_with_the_path(self):
        folder = r"C:\Orv\in\pasta.orvweb"
        self.wine.unix_path(folder).mkdir(parents=True)
        cases = [
            ("missing file", r"C:\Orv\in\REL0001#0099ABC[1].orvweb"),
            ("directory", folder),
        ]
        for label, path in cases:
            with self.subTest(label):
                run = self.start(path)
                self.assertMessageBox(run, NOT_FOUND + path)
                self.assertEndsWithoutWindows(run)

    def test_a_character_without_a_windows_1252_byte_opens_no_look_alike_file(self):
        # With best fit, the full-width backslash became a real one and the
        # report in the folder "rel" was opened instead.
        self.input_file("rel\\x.orvweb", "outro relat\u00f3rio\r\n")
        for label, name in [("full-width backslash", "rel\uff3cx.orvweb"),
                            ("full-width quote", "rel\uff02x.orvweb")]:
            with self.subTest(label):
                self.input_file(name, "Linha 1\r\n")
                run = self.start(INPUT_DIR + "\\" + name)
                main = run.main_window()
                self.poll(lambda: run.editor()["text"].startswith("Linha 1"),
                          message="the file of that very name is opened")
                run.close_window(main)
                self.assertEndsWithoutWindows(run)
