"""Graphic page printing ("Imprimir", Ctrl+P) to a PostScript CUPS queue: the
captured jobs are Wine's PostScript, rendered with ghostscript at 300 dpi and
checked for the place of the text, the barcode and the rule."""
import os
from pathlib import Path
import shutil
import subprocess
import tempfile
import time

from harness import APP_TITLE, OrvTestCase
from harness import cups

SETTINGS = r"C:\Orv\ravizo.ini"
LOGO_CACHE = r"C:\Orv\images\boleto\ABC0099.bmp"
# The cache holds the JPEG beside its bitmap; with both there, opening the
# report uses them without asking the server.
LOGO_JPEG = r"C:\Orv\images\boleto\ABC0099.jpg"
LOGO_JPEG_BYTES = (Path(__file__).resolve().parents[3] / "tests" / "data" / "pdf" / "logo_gray_120x40.jpg").read_bytes()
JOB_NAME = "Impressao orvPC"
DPI = 300
MM = DPI / 25.4

FIRST = b"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"


def report(pages):
    """`pages` of text, each keyed by the barcode of its page number
    (e.g. "1111"); pages end with form-feed lines."""
    out = []
    for n in range(1, pages + 1):
        out.append(b"\x10" + str(n).encode() * 4)
        out.append(FIRST if n == 1 else b"PAGINA %d" % n)
        out += [b"linha %d.%d" % (n, i) for i in range(2, 20)]
        if n < pages:
            out.append(b"\x0c")
    return b"\r\n".join(out) + b"\r\n"


def bmp24(w, h):
    """A black 24-bit bottom-up bitmap with a white border of 2 pixels."""
    import struct
    stride = (w * 3 + 3) // 4 * 4
    rows = b""
    for y in range(h):
        row = b"".join(b"\0\0\0" if 2 <= x < w - 2 and 2 <= y < h - 2 else b"\xff\xff\xff" for x in range(w))
        rows += row + b"\0" * (stride - len(row))
    head = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54) + head + rows


class Page:
    """One rendered page as rows of dark (0) and light (1) pixels."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maxval; comments skipped
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        assert fields[0] == b"P5", fields[0]
        self.width, self.height = int(fields[1]), int(fields[2])
        pixels = data[pos + 1:pos + 1 + self.width * self.height]
        dark = bytes(0 if v < 128 else 1 for v in range(256))
        self.rows = [pixels[y * self.width:(y + 1) * self.width].translate(dark) for y in range(self.height)]
        self.png = path[:-4] + ".png"

    def dark_in_row(self, y, x0=0, x1=None):
        return self.rows[y][x0:x1].count(0)

    def first_dark_row(self, y0, y1, x0=0, x1=None):
        return next((y for y in range(y0, y1) if self.dark_in_row(y, x0, x1)), None)

    def first_dark_col(self, y0, y1):
        cols = [r.find(0) for r in self.rows[y0:y1] if r.find(0) >= 0]
        return min(cols) if cols else None


def render(job_bytes, workdir, landscape=True):
    """PostScript job -> PNG pages at 300 dpi (what zbarimg reads) and, turned
    to the report's orientation, PGM pages to measure. Wine's driver puts a
    landscape page on the portrait sheet turned a quarter anticlockwise."""
    ps = os.path.join(workdir, "job.ps")
    with open(ps, "wb") as f:
        f.write(job_bytes)
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pnggray", f"-r{DPI}",
                    "-sOutputFile=" + os.path.join(workdir, "p%03d.png"), ps], check=True, timeout=120)
    pages = []
    for n in sorted(n for n in os.listdir(workdir) if n.endswith(".png")):
        png = os.path.join(workdir, n)
        pgm = png[:-4] + ".pgm"
        subprocess.run(["convert", png] + (["-rotate", "90"] if landscape else []) + [pgm], check=True, timeout=120)
        pages.append(Page(pgm))
    return pages


def barcodes(png):
    r = subprocess.run(["zbarimg", "-q", "--raw", png], capture_output=True, text=True, timeout=60)
    return r.stdout.split()


def settings_file(**keys):
    return "[default]\r\n" + "".join(f"{k}={v}\r\n" for k, v in keys.items())


class GraphicPrintTest(OrvTestCase):
    @classmethod
    def setUpClass(cls):
        cls.queue = cups.add_postscript_queue("Grafica")

    @classmethod
    def tearDownClass(cls):
        cls.queue.remove()

    def setUp(self):
        super().setUp()
        self.wine.remove(SETTINGS)
        self.addCleanup(self.wine.remove, SETTINGS)
        self.wine.write_file(SETTINGS, settings_file(grafica=self.queue.name, uselogo=1))
        self.queue.capture.clear()
        self.known = {j["job-id"] for j in cups.get_jobs(self.queue.name)}
        self.work = tempfile.mkdtemp(prefix="orv_gp_")
        self.addCleanup(shutil.rmtree, self.work, True)

    def new_job_names(self):
        def names():
            return [j.get("job-name") for j in cups.get_jobs(self.queue.name) if j["job-id"] not in self.known]
        end = time.monotonic() + 10
        while None in names() and time.monotonic() < end:
            time.sleep(0.1)
        return names()

    def open_report(self, name, content):
        run = self.start(self.input_file(name, content))
        main = run.main_window()
        self.poll(lambda: not run.windows(**{"class": "TfrmTempScreen"}) and run.editor(no_text=True)["line_count"] > 1)
        return run, main

    def close(self, run, main):
        # Closing waits while a copy is spooled; the status bar shows its pages until then.
        self.poll(lambda: not run.call("status")["simple"], message="the job is spooled")
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def print_now(self, run, **answer):
        run.call("toolbar-press", "Imprimir")
        return run.call("print-dialog", ok=True, **answer)

    def rendered(self, job, name, landscape=True):
        d = os.path.join(self.work, name)
        os.makedirs(d)
        return render(job, d, landscape)

    def test_first_page_layout_and_barcode(self):
        run, main = self.open_report("REL0001#0099ABC[1].orvweb", report(2))
        dialog = self.print_now(run)
        self.assertEqual(dialog["printer"], self.queue.name, "the printer stored under grafica")
        job = self.queue.capture.wait_jobs(1)[0]
        if os.environ.get("ORV_KEEP_PS"):
            open(os.environ["ORV_KEEP_PS"], "wb").write(job)
        pages = self.rendered(job, "all")
        self.assertEqual(len(pages), 2)
        p = pages[0]
        self.assertGreater(p.width, p.height, "landscape")
        # The first text line: its cell starts 19 mm below the paper's top and
        # 15 mm from its left edge; the ink of "X" lies within the cell.
        top = p.first_dark_row(int(17.5 * MM), int(25 * MM), 0, int(120 * MM))
        left = p.first_dark_col(int(19 * MM), int(24 * MM))
        self.assertIsNotNone(top)
        self.assertTrue(19 * MM - 2 <= top <= 20 * MM, top / MM)
        self.assertTrue(15 * MM - 2 <= left <= 15.6 * MM, left / MM)
        # The bars hang from 6 to 16 mm below the paper's top and end where the
        # text block ends, here the end of the first line.
        band = range(int(5 * MM), int(17 * MM))
        line_right = max(r.rfind(0) for r in p.rows[top:top + 20])
        bars = [y for y in band if p.dark_in_row(y, line_right - int(20 * MM), line_right + int(2 * MM)) > 40]
        self.assertTrue(abs(bars[0] - 6 * MM) <= 3 and abs(bars[-1] - 16 * MM) <= 3, (bars[0] / MM, bars[-1] / MM))
        bar_right = max(p.rows[int(10 * MM)].rfind(0), 0)
        # The block is measured with whole device pixels a character, while
        # Wine's PostScript places the glyphs by the font's own advance, so
        # the drawn line runs a few per cent past the measured block.
        self.assertLessEqual(abs(bar_right - line_right), 0.03 * (line_right - left), (bar_right / MM, line_right / MM))
        self.assertEqual(barcodes(p.png), ["1111"])
        self.assertEqual(barcodes(pages[1].png), ["2222"])
        self.close(run, main)

    def test_three_copies_are_three_jobs(self):
        run, main = self.open_report("REL0002#0099ABC[1].orvweb", report(1))
        self.print_now(run, copies=3)
        jobs = self.queue.capture.wait_jobs(3)
        self.assertEqual(len(jobs), 3)
        self.poll(lambda: len(self.new_job_names()) == 3)
        self.assertEqual(self.new_job_names(), [JOB_NAME] * 3)
        for i, job in enumerate(jobs):
            self.assertEqual(len(self.rendered(job, f"copy{i}")), 1)
        self.close(run, main)

    def test_page_range_gives_exactly_the_chosen_pages(self):
        run, main = self.open_report("REL0003#0099ABC[1].orvweb", report(4))
        dialog = self.print_now(run, **{"from": 2, "to": 3})
        self.assertEqual((dialog["from"], dialog["to"]), ("2", "3"))
        pages = self.rendered(self.queue.capture.wait_jobs(1)[0], "range")
        self.assertEqual([barcodes(p.png) for p in pages], [["2222"], ["3333"]])
        self.close(run, main)

    def test_cancel_prints_nothing(self):
        run, main = self.open_report("REL0004#0099ABC[1].orvweb", report(2))
        self.driver.call("keys", "ctrl+p", hwnd=main["hwnd"])  # the command's shortcut
        dialog = run.call("print-dialog", cancel=True)
        self.assertEqual((dialog["from"], dialog["to"]), ("1", "2"), "the range preset to the estimate")
        # A later print is the first job to arrive: the cancelled one sent nothing.
        self.print_now(run, **{"from": 2, "to": 2})
        jobs = self.queue.capture.wait_jobs(1)
        self.poll(lambda: len(self.new_job_names()) >= 1)
        self.assertEqual(self.new_job_names(), [JOB_NAME])
        self.assertEqual([barcodes(p.png) for p in self.rendered(jobs[0], "after")], [["2222"]])
        self.close(run, main)

    def test_printer_removed_after_the_dialog_gets_a_clear_message(self):
        gone = cups.add_postscript_queue("Gone")   # the session removes it if the test stops early
        run, main = self.open_report("REL0007#0099ABC[1].orvweb", report(1))
        run.call("toolbar-press", "Imprimir")
        run.call("print-dialog", printer=gone.name)
        gone.remove()
        run.call("print-dialog", ok=True)
        box = run.message_box()
        self.assertEqual(box["caption"], APP_TITLE)
        self.assertIn(box["text"], ("N\u00e3o foi poss\u00edvel iniciar a impress\u00e3o em " + gone.name + ".",
                                    "Erro ao finalizar a impress\u00e3o em " + gone.name + "."))
        run.press(box, "OK")
        self.poll(lambda: not run.call("status")["simple"], message="the status text is cleared")
        # The viewer stays usable: the next print goes through.
        self.print_now(run, printer=self.queue.name)
        self.assertEqual(len(self.queue.capture.wait_jobs(1)), 1)
        self.close(run, main)

    def test_portrait_report_is_upright_with_the_indent(self):
        run, main = self.open_report("POR0005#0099ABC[1].orvweb", b"XXXX\r\nYYYY\r\n")
        self.print_now(run)
        pages = self.rendered(self.queue.capture.wait_jobs(1)[0], "portrait", landscape=False)
        self.assertEqual(len(pages), 1)
        p = pages[0]
        self.assertLess(p.width, p.height)
        top = p.first_dark_row(0, int(40 * MM))
        left = p.first_dark_col(0, int(40 * MM))
        # Four spaces of a 13-point Courier cell (about 7.8 pt each) before the text.
        self.assertGreater(left, 4 * 7 / 72 * DPI, left / MM)
        self.assertLess(top, 30 * MM, top / MM)
        self.close(run, main)

    def test_logo_and_rule_with_a_cached_logo(self):
        self.wine.write_file(LOGO_CACHE, bmp24(60, 20))
        self.wine.write_file(LOGO_JPEG, LOGO_JPEG_BYTES)
        self.addCleanup(self.wine.remove, LOGO_CACHE)
        self.addCleanup(self.wine.remove, LOGO_JPEG)
        run, main = self.open_report("REL0006#0099ABC[1].orvweb", report(1))
        self.print_now(run)
        p = self.rendered(self.queue.capture.wait_jobs(1)[0], "logo")[0]
        centre = [p.rows[y].find(0) for y in range(int(6 * MM), int(16 * MM))]
        self.assertFalse(all(c < 0 or c > int(100 * MM) for c in centre), "no logo drawn")
        # The logo: 6 to 16 mm, 30 mm wide (60 x 20 scaled to 10 mm high),
        # centred over the text block.
        rows = [y for y in range(int(4 * MM), int(18 * MM)) if p.dark_in_row(y, 0, int(140 * MM)) > 0]
        self.assertLessEqual(abs(rows[0] - 6 * MM), 3)
        # The rule at 19 mm from 15 mm to the end of the block.
        rule = [y for y in range(int(18 * MM), int(20 * MM)) if p.dark_in_row(y) > 100 * MM]
        self.assertTrue(rule and abs(rule[0] - 19 * MM) <= 3, [y / MM for y in rule])
        self.close(run, main)
