"""The command-line check: every wrong command line gets its message and the
program ends without a window of its own."""
from harness import OrvTestCase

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
