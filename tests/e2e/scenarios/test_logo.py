"""The company logo: downloaded from the web system's server (a local HTTP
server here) when the report given at start is opened, cached beside the exe
in images\\boleto, shown in the configuration panel, refreshed by
"Atualizar logotipo ..." and embedded in the PDF export."""
import http.server
import re
import struct
import subprocess
import threading
from pathlib import Path

from harness import APP_TITLE, OrvTestCase

INI = r"C:\Orv\ravizo.ini"
CACHE = r"C:\Orv\images\boleto"
JPEG = CACHE + r"\ABC0099.jpg"
BITMAP = CACHE + r"\ABC0099.bmp"
REPORT_NAME = "REL0001#0099ABC[1].orvweb"
REPORT = b"RELATORIO DE FRETES\r\nlinha 2\r\nlinha 3\r\n"
DATA = Path(__file__).resolve().parents[2] / "data" / "pdf"
LOGO = (DATA / "logo_gray_120x40.jpg").read_bytes()
WIDE_LOGO = (DATA / "logo_rgb_300x100.jpg").read_bytes()
LOGO_PATH = re.compile(r"^/images/logo/abc0099\.jpg\?dummy=\d{6}$")
REFRESH_FAILED = "N\u00e3o foi poss\u00edvel atualizar o logotipo."
IMAGE3, BIT_BTN2 = 309, 311
NOT_FOUND = b"<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1></body></html>"


class LogoServer:
    """The web system's server on 127.0.0.1 and a free port: answers every
    request with the logo, or with a 404 page, and logs the paths asked for."""

    def __init__(self, body=LOGO, status=200):
        self.paths = []
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            timeout = 10  # a stalled client cannot hold the test

            def do_GET(self):
                owner.paths.append(self.path)
                self.send_response(owner.status)
                self.send_header("Content-Type", "image/jpeg" if owner.status == 200 else "text/html")
                self.send_header("Content-Length", str(len(owner.body)))
                self.end_headers()
                self.wfile.write(owner.body)

            def log_message(self, *args):
                pass

        self.body, self.status = body, status
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.thread.is_alive():
            self.server.shutdown()
            self.server.server_close()
            self.thread.join(10)


def bitmap_header(data):
    """(width, height, bits per pixel) of a BMP file with a BITMAPINFOHEADER."""
    assert data[:2] == b"BM"
    size, _, offset, header, width, height, planes, bits = struct.unpack_from("<IIIIiiHH", data, 2)
    assert size == len(data) and offset == 54 and header == 40 and planes == 1
    return width, height, bits


class LogoTest(OrvTestCase):
    def setUp(self):
        super().setUp()
        for path in (INI, JPEG, BITMAP):
            self.wine.remove(path)
            self.addCleanup(self.wine.remove, path)

    def serve(self, **options):
        server = LogoServer(**options)
        self.addCleanup(server.stop)
        self.wine.write_file(INI, f"[default]\r\nservidor=http://127.0.0.1:{server.port}\r\n")
        return server

    def open_report(self):
        run = self.start(self.input_file(REPORT_NAME, REPORT))
        main = run.main_window()
        self.poll(lambda: not run.windows(**{"class": "TfrmTempScreen"}) and run.editor(no_text=True)["line_count"] > 1)
        return run, main

    def image3(self, main):
        return next(c for c in self.driver.call("children", hwnd=main["hwnd"])["children"] if c["id"] == IMAGE3)

    def close(self, run, main):
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def cache_listing(self):
        return [n for n in self.wine.list_dir(CACHE) if n.lower().startswith("abc0099")]

    def test_first_opening_downloads_and_caches_the_second_uses_the_cache_and_the_pdf_embeds_it(self):
        server = self.serve()
        run, main = self.open_report()
        self.assertEqual(len(server.paths), 1, server.paths)
        self.assertRegex(server.paths[0], LOGO_PATH)
        self.assertEqual(self.wine.read_file(JPEG), LOGO)
        self.assertEqual(bitmap_header(self.wine.read_file(BITMAP)), (120, 40, 24))
        self.assertEqual(self.cache_listing(), ["ABC0099.bmp", "ABC0099.jpg"])
        image3 = self.image3(main)
        self.assertEqual((image3["width"], image3["height"]), (120, 40), "Image3 shows the logo at its size")
        self.assertEqual(run.windows(**{"class": "#32770"}), [])
        self.close(run, main)

        run, main = self.open_report()
        self.assertEqual(len(server.paths), 1, "the cached logo is used without asking the server")
        self.assertEqual((self.image3(main)["width"], self.image3(main)["height"]), (120, 40))
        run.call("toolbar-press", "PDF")
        target = r"C:\orvtra\rel0001#0099abc.pdf"
        self.poll(lambda: any(target in line for line in self.shell_opened()), timeout=20,
                  message="the shell opens the PDF")
        listing = subprocess.run(["pdfimages", "-list", str(self.wine.unix_path(target))], capture_output=True,
                                 text=True, check=True).stdout.splitlines()
        images = [line.split() for line in listing[2:]]
        self.assertEqual([(i[3], i[4], i[8]) for i in images], [("120", "40", "jpeg")], listing)
        self.close(run, main)

    def press_refresh(self, run, main):
        run.call("toolbar-press", "Configurar ...")
        self.poll(lambda: self.image3(main)["visible"])
        button = next(c for c in self.driver.call("children", hwnd=main["hwnd"])["children"] if c["id"] == BIT_BTN2)
        self.assertEqual(button["text"], "Atualizar logotipo ...")
        run.call("click", hwnd=button["hwnd"])

    def test_refresh_downloads_again_and_a_wide_logo_is_scaled_into_the_preview(self):
        server = self.serve()
        run, main = self.open_report()
        server.body = WIDE_LOGO
        self.press_refresh(run, main)
        self.poll(lambda: len(server.paths) == 2 and self.wine.read_file(JPEG) == WIDE_LOGO,
                  message="the cache holds the new logo")
        self.assertRegex(server.paths[1], LOGO_PATH)
        self.assertEqual(bitmap_header(self.wine.read_file(BITMAP)), (300, 100, 24))
        # 300 x 100 into the 240 x 58 box, proportions kept.
        self.poll(lambda: (self.image3(main)["width"], self.image3(main)["height"]) == (174, 58),
                  message="Image3 shows the new logo scaled down")
        self.assertEqual(run.windows(**{"class": "#32770"}), [])
        self.close(run, main)

    def test_refresh_with_the_server_stopped_keeps_the_old_logo_and_says_so(self):
        server = self.serve()
        run, main = self.open_report()
        self.assertEqual(len(server.paths), 1)
        cached = (self.wine.read_file(JPEG), self.wine.read_file(BITMAP))
        server.stop()

        self.press_refresh(run, main)
        self.assertMessageBox(run, REFRESH_FAILED, caption=APP_TITLE)
        self.assertEqual((self.wine.read_file(JPEG), self.wine.read_file(BITMAP)), cached)
        self.assertEqual(self.cache_listing(), ["ABC0099.bmp", "ABC0099.jpg"])
        self.assertEqual((self.image3(main)["width"], self.image3(main)["height"]), (120, 40))
        self.close(run, main)

    def test_an_error_page_is_no_logo_and_no_message(self):
        server = self.serve(body=NOT_FOUND, status=404)
        run, main = self.open_report()
        self.assertEqual(len(server.paths), 1, server.paths)
        self.assertRegex(server.paths[0], LOGO_PATH)
        self.assertEqual(self.cache_listing(), [], "nothing of the error page is kept")
        self.assertEqual(run.windows(**{"class": "#32770"}), [])
        image3 = self.image3(main)
        self.assertNotEqual((image3["width"], image3["height"]), (0, 0), "the 'not available' picture")
        self.close(run, main)
