"""The viewer's "PDF" and "Excel" buttons write into C:\\orvtra and hand the file to the shell."""
import re
from pathlib import Path

from harness import OrvTestCase

SAMPLES = Path(__file__).resolve().parents[3] / "samples"

# The first line with "+" and "-" is the ruler; every line is cut at its "+" columns, also
# the one above it; fields are trimmed, ";" becomes "," and a long pure-digit field gets 0xA0.
REPORT = (b"RELATORIO DE FRETES\r\n"
          b"+------+----------+-----+\r\n"
          b"|CTRC  |NOME      |VALOR|\r\n"
          b"| 0001 |ANA; JOSE |  10 |\r\n"
          b"        0123456789 \r\n"
          b"\r\n")


class ExportsTest(OrvTestCase):
    def open_viewer(self, name, content):
        path = self.input_file(name, content)
        run = self.start(path)
        main = run.main_window()
        self.poll(lambda: run.editor(no_text=True)["line_count"] > 1)
        return run, main

    def test_pdf_button_writes_the_pdf_removes_the_copy_and_opens_it(self):
        report = (SAMPLES / "REL0001#0099ABC[1].orvweb").read_bytes()
        run, main = self.open_viewer("REL0001#0099ABC[1].orvweb", report)
        run.call("toolbar-press", "PDF")
        target = r"C:\orvtra\rel0001#0099abc.pdf"
        self.poll(lambda: any(target in line for line in self.shell_opened()), timeout=20,
                  message="the shell opens the PDF")
        data = self.wine.read_file(target)
        self.assertTrue(data.startswith(b"%PDF-1.1\n"), data[:20])
        self.assertTrue(data.rstrip().endswith(b"%%EOF"))
        self.assertFalse(self.wine.exists(r"C:\orvtra\rel0001#0099abc.txt"), "the copy is removed")
        self.assertEqual([n for n in self.wine.list_dir(r"C:\orvtra")], ["rel0001#0099abc.pdf"])
        status = run.call("status")
        self.assertFalse(status["simple"], "the status bar has its panels back")
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def test_pdf_in_use_is_reported_and_the_existing_file_opened(self):
        target = r"C:\orvtra\relatorio.pdf"
        self.wine.write_file(target, b"%PDF-1.1 old\n")
        self.driver.call("lock", target)
        self.addCleanup(self.driver.call, "unlock", target, check=False)
        run, main = self.open_viewer("Relatorio[1].orvweb", b"linha 1\r\nlinha 2\r\n")
        run.call("toolbar-press", "PDF")
        self.assertMessageBox(run, f"O arquivo {target} est\u00e1 em uso.\n\r N\u00e3o foi poss\u00edvel criar o arquivo PDF",
                              caption="orvPC")
        self.poll(lambda: any(target in line for line in self.shell_opened()), message="the old PDF is opened")
        self.driver.call("unlock", target)
        self.assertEqual(self.wine.read_file(target), b"%PDF-1.1 old\n")
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def test_excel_button_writes_the_columns_and_opens_them(self):
        run, main = self.open_viewer("Relcsv[2].orvweb", REPORT)
        run.call("toolbar-press", "Excel")
        target = r"C:\orvtra\rel.csv"
        self.poll(lambda: any(target in line for line in self.shell_opened()), message="the shell opens the CSV")
        self.assertEqual(self.wine.read_file(target),
                         b";RELATOR;IO DE FRETE;S;\r\n"
                         b";+------;+----------;+-----;+\r\n"
                         b";|CTRC;|NOME;|VALOR;|\r\n"
                         b";| 0001;|ANA, JOSE;|  10;|\r\n"
                         b";;0123456789\xa0;;\r\n"
                         b";;;;\r\n")
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def test_exports_keep_their_own_number_format_with_a_comma_as_decimal_separator(self):
        # A Brazilian Windows: the PDF's numbers must keep the point, the CSV the report's text.
        self.set_user_value(r"HKCU\Control Panel\International", "sDecimal", ",")
        self.set_user_value(r"HKCU\Control Panel\International", "sThousand", ".")
        run, main = self.open_viewer("Relcsv[2].orvweb", REPORT)
        run.call("toolbar-press", "Excel")
        csv = r"C:\orvtra\rel.csv"
        self.poll(lambda: any(csv in line for line in self.shell_opened()), message="the shell opens the CSV")
        self.assertEqual(self.wine.read_file(csv).splitlines()[3], b";| 0001;|ANA, JOSE;|  10;|")
        run.call("toolbar-press", "PDF")
        pdf = r"C:\orvtra\rel.pdf"
        self.poll(lambda: any(pdf in line for line in self.shell_opened()), timeout=20, message="the shell opens the PDF")
        data = self.wine.read_file(pdf)
        self.assertIn(b"2 J\n0.57 w\n", data)
        self.assertIn(b"/F1 7.2 Tf\n", data)
        # Outside the report's own text, no number is written with a comma.
        outside_text = re.sub(rb"\n\(.*\)'\n", b"\n", data)
        self.assertIsNone(re.search(rb"[0-9],[0-9]", outside_text))
        run.close_window(main)
        self.assertEndsWithoutWindows(run)
