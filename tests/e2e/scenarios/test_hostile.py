"""Hostile input through the real program: every case ends with its message
or its described result, the program does not crash, and no file beyond the
described ones changes in C:\\orvtra, the program folder and the input folder
(listings with sizes and hashes before and after)."""
import random
import struct
import subprocess
import unittest

from harness import APP_TITLE, VERSION_TEXT, OrvTestCase
from harness import snapshot
from harness.case import INPUT_DIR, SHELL_OPEN_LOG, TRANSFER_DIR
from harness.vanish import VanishOnOpen

PROGRAM_DIR = r"C:\Orv"
SETTINGS = r"C:\Orv\ravizo.ini"
EMPTY_REPORT = "Parece que este arquivo est\u00e1 vazio. Tente baix\u00e1-lo novamente."
REPORT_LINES = b"".join(b"linha %04d do relatorio;coluna\r\n" % i for i in range(40))


def caption_of(name):
    return f"{name} - {APP_TITLE} - {VERSION_TEXT}"


class HostileInputTest(OrvTestCase):
    # ---- helpers --------------------------------------------------------------

    def listing(self):
        return snapshot.take(self.wine, TRANSFER_DIR, PROGRAM_DIR, INPUT_DIR)

    def assertOnlyChanged(self, before, allowed=None):
        """Nothing changed but `allowed` ({path: "created" | "removed" | "changed"}). The settings
        file may appear on the first start, and the shell log with what the shell opened."""
        found = snapshot.changes(before, self.listing())
        found = {k: v for k, v in found.items()
                 if not (k == SETTINGS.lower() and v == "created")}
        expected = {k.lower(): v for k, v in (allowed or {}).items()}
        self.assertEqual(found, expected)

    def open_viewer(self, name, content, timeout=30000):
        path = self.input_file(name, content)
        before = self.listing()
        run = self.start(path)
        main = run.main_window(timeout=timeout)
        self.poll(lambda: run.editor(no_text=True)["line_count"] > 0, timeout=timeout / 1000)
        return path, before, run, main

    def close(self, run, main):
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def shell_opened_later(self, target, timeout=20):
        self.poll(lambda: any(target.lower() in line.lower() for line in self.shell_opened()), timeout=timeout,
                  message=f"the shell opens {target}")

    def mount_transfer_dir(self, kind):
        """C:\\orvtra on a read-only bind mount ("ro") or a small tmpfs ("full"), removed at the end."""
        target = self.wine.unix_path(TRANSFER_DIR)
        target.mkdir(parents=True, exist_ok=True)
        if kind == "ro":
            steps = [["mount", "--bind", str(target), str(target)],
                     ["mount", "-o", "remount,ro,bind", str(target)]]
        else:
            steps = [["mount", "-t", "tmpfs", "-o", "size=64k,mode=0777", "orv-e2e-full", str(target)]]
        for i, step in enumerate(steps):
            r = subprocess.run(step, capture_output=True, text=True)
            if r.returncode != 0:
                if i:
                    subprocess.run(["umount", "-l", str(target)], capture_output=True)
                self.skipTest(f"cannot mount C:\\orvtra here ({r.stderr.strip()}): needs root with CAP_SYS_ADMIN")
        self.addCleanup(subprocess.run, ["umount", "-l", str(target)], capture_output=True)

    def assertErrorBox(self, run, starts_with):
        box = run.message_box()
        self.assertEqual(box["caption"], APP_TITLE)
        self.assertTrue(box["text"].startswith(starts_with), box["text"])
        run.press(box, button="OK")
        self.assertTrue(run.running(), "the viewer stays open after the message")
        return box["text"]

    # ---- big, odd and binary reports -------------------------------------------

    def test_fifty_megabyte_binary_file_named_as_a_report_opens_as_text(self):
        garbage = random.Random(15).randbytes(50 * 1024 * 1024)
        name = "REL0001#0099ABC[1].orvweb"
        _, before, run, main = self.open_viewer(name, garbage, timeout=90000)
        self.assertEqual(main["caption"], caption_of(name))
        self.assertGreater(run.editor(no_text=True)["line_count"], 1000)
        self.close(run, main)
        self.assertOnlyChanged(before)

    def test_report_of_one_twenty_megabyte_line_exports_it_whole(self):
        line = b"x" * (20 * 1024 * 1024)
        _, before, run, main = self.open_viewer("Relatorio.orvweb", line, timeout=60000)
        self.assertEqual(run.editor(no_text=True)["line_count"], 1)
        run.call("toolbar-press", "Excel")
        target = TRANSFER_DIR + r"\relatorio.csv"
        self.shell_opened_later(target, timeout=60)
        self.assertEqual(self.wine.read_file(target), line + b"\r\n")
        self.close(run, main)
        self.assertOnlyChanged(before, {target: "created", SHELL_OPEN_LOG: "created"})

    def test_nul_bytes_at_start_middle_and_end_stay_in_the_text(self):
        content = b"\x00inicio\r\nmeio\x00meio\r\nfim\x00"
        _, before, run, main = self.open_viewer("REL0002#0099ABC[1].orvweb", content)
        self.assertEqual(run.editor(no_text=True)["line_count"], 3)
        run.call("toolbar-press", "Salvar &Como...")
        target = TRANSFER_DIR + r"\nulos.txt"
        run.save_dialog(path=target)
        self.assertFileBytes(target, content + b"\r\n")
        self.close(run, main)
        self.assertOnlyChanged(before, {target: "created"})

    def test_file_that_vanishes_before_loading_is_reported_and_the_viewer_stays_empty(self):
        name = "REL0003#0099ABC[1].orvweb"
        path = self.input_file(name, REPORT_LINES)
        before = self.listing()
        try:
            gone = VanishOnOpen(self.wine.unix_path(path))
        except OSError as e:
            self.skipTest(f"fanotify is not available here ({e}): the file cannot be made to vanish on time")
        self.addCleanup(gone.close)
        run = self.start(path)
        self.assertErrorBox(run, f'Cannot open file "{path}". ')
        self.assertTrue(gone.vanished.is_set(), "the file was removed when the program opened it")
        self.assertMessageBox(run, EMPTY_REPORT, caption="Orv Roradadu")
        main = run.main_window()
        self.assertEqual(run.editor()["text"], "")
        self.close(run, main)
        self.assertOnlyChanged(before, {path: "removed"})

    def test_report_name_of_250_characters_opens_and_exports(self):
        head, tail = "REL0004#0099ABC", "[1].orvweb"
        name = head + "x" * (250 - len(head) - len(tail)) + tail
        self.assertEqual(len(name), 250)
        _, before, run, main = self.open_viewer(name, REPORT_LINES)
        self.assertEqual(main["caption"], caption_of(name))
        run.call("toolbar-press", "PDF")
        target = TRANSFER_DIR + "\\" + name[:-len(tail)].lower() + ".pdf"
        self.shell_opened_later(target)
        self.assertTrue(self.wine.read_file(target).startswith(b"%PDF-1.1\n"))
        self.close(run, main)
        self.assertOnlyChanged(before, {target: "created", SHELL_OPEN_LOG: "created"})

    def test_names_outside_windows_1252_open_the_file_itself_not_a_look_alike(self):
        # "ő" and "Ł" have look-alikes in Windows-1252 ("o", "L"); a file of that
        # spelling lies beside the real one and must not be the one opened.
        for name, decoy in [("REL0005#0099ABC[1] \u0151.orvweb", "REL0005#0099ABC[1] o.orvweb"),
                            ("\u0141\u00f3d\u017a \u4e2d\u6587.orvweb", "Lodz ??.orvweb")]:
            with self.subTest(name):
                self.wine.remove(INPUT_DIR)
                self.wine.remove(TRANSFER_DIR)
                self.wine.remove(SHELL_OPEN_LOG)
                if "?" not in decoy:
                    self.input_file(decoy, b"o arquivo errado\r\n")
                path = self.input_file(name, b"o arquivo certo\r\nsegunda linha\r\n")
                before = self.listing()
                run = self.start(path)
                main = run.main_window()
                self.poll(lambda: run.editor()["text"].startswith("o arquivo certo"),
                          message="the file of that very name is opened")
                self.assertEqual(main["caption"], caption_of(name))
                run.call("toolbar-press", "Excel")
                target = TRANSFER_DIR + "\\" + name[:-len(".orvweb")].lower().replace("[1]", "").strip() + ".csv"
                self.shell_opened_later(target)
                self.assertEqual(self.wine.read_file(target), b"o arquivo certo\r\nsegunda linha\r\n")
                self.close(run, main)
                self.assertOnlyChanged(before, {target: "created",
                                                SHELL_OPEN_LOG: "created"})

    # ---- a transfer folder that cannot take the file ----------------------------

    def outputs_into_unwritable_transfer_dir(self, kind, content):
        name = "REL0006#0099ABC[1].orvweb"
        _, before, run, main = self.open_viewer(name, content)
        texts = {}
        with self.subTest("save as"):
            run.call("toolbar-press", "Salvar &Como...")
            target = TRANSFER_DIR + r"\copia.txt"
            run.save_dialog(path=target)
            texts["save as"] = self.assertErrorBox(run, f'Cannot create file "{target}". ')
            self.assertEqual(main["caption"], caption_of(name))
        with self.subTest("PDF"):
            run.call("toolbar-press", "PDF")
            copy = TRANSFER_DIR + r"\rel0006#0099abc.txt"
            texts["PDF"] = self.assertErrorBox(run, "N\u00e3o foi poss\u00edvel copiar o arquivo para " + copy)
        with self.subTest("CSV"):
            run.call("toolbar-press", "Excel")
            target = TRANSFER_DIR + r"\rel0006#0099abc.csv"
            texts["CSV"] = self.assertErrorBox(run, f'Cannot create file "{target}". ')
        self.assertEqual(self.wine.list_dir(TRANSFER_DIR), [], "nothing is left behind, not even in part")
        self.assertEqual(self.shell_opened(), [], "nothing is opened")
        self.close(run, main)
        self.assertOnlyChanged(before)
        return texts

    def test_read_only_transfer_dir_for_save_as_pdf_and_csv(self):
        self.mount_transfer_dir("ro")
        self.outputs_into_unwritable_transfer_dir("ro", REPORT_LINES)

    def test_full_transfer_dir_for_save_as_pdf_and_csv(self):
        self.mount_transfer_dir("full")
        # Bigger than the 64 KB the folder holds, so every output runs out of room part-way.
        self.outputs_into_unwritable_transfer_dir("full", REPORT_LINES * 80)

    # ---- cases of features that come with other parts of the program ------------

    def test_label_file_that_is_not_gzip_ends_with_a_message(self):
        self.assertTrue(self.wine.exists(PROGRAM_DIR + r"\gzip.exe"), "gzip.exe is deployed beside the program")
        work = [PROGRAM_DIR + r"\barcode", PROGRAM_DIR + r"\barcode.gzip"]
        for name in work:
            self.wine.remove(name)
            self.addCleanup(self.wine.remove, name)
        content = b"isto nao e gzip\r\n" * 10
        path = self.input_file("BAR0001#0099ABC[1].orvweb", content)
        before = self.listing()
        run = self.start(path)
        self.assertMessageBox(run, "N\u00e3o foi poss\u00edvel descompactar o arquivo de etiquetas. Nada foi impresso.")
        self.assertEndsWithoutWindows(run)
        # Only the work copy the tool could not unpack is new (the next label run removes it);
        # no "barcode" appears and the input is as it was.
        self.assertOnlyChanged(before, {work[1]: "created"})
        self.assertEqual(self.wine.read_file(work[1]), content)
        self.assertEqual(self.wine.read_file(path), content)

    def test_truncated_logo_jpeg_in_the_cache_ends_the_pdf_with_a_message(self):
        # The cached bitmap makes the logo available without a download; the
        # PDF export then embeds the cached JPEG, which is cut off.
        bitmap = (b"BM" + struct.pack("<IHHI", 58, 0, 0, 54)
                  + struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 24, 0, 4, 2835, 2835, 0, 0) + b"\x00\x00\xff\x00")
        jpeg = self.wine.read_file(r"C:\Orv\images\boleto\temp.jpg")
        for name, data in [("ABC0099.bmp", bitmap), ("ABC0099.jpg", jpeg[:len(jpeg) // 2])]:
            self.wine.write_file(r"C:\Orv\images\boleto" + "\\" + name, data)
            self.addCleanup(self.wine.remove, r"C:\Orv\images\boleto" + "\\" + name)
        self.wine.write_file(SETTINGS, "[default]\r\nuselogo=1\r\n")
        self.addCleanup(self.wine.remove, SETTINGS)
        _, _, run, main = self.open_viewer("REL0007#0099ABC[1].orvweb", REPORT_LINES)
        before = self.listing()
        run.call("toolbar-press", "PDF")
        box = run.message_box(timeout=30000)
        self.assertEqual((box["caption"], box["text"]),
                         (APP_TITLE, 'A imagem JPEG "C:\\Orv\\images\\boleto\\abc0099.jpg" est\u00e1 incompleta.'))
        run.press(box, button="OK")
        self.assertTrue(run.running(), "the viewer stays open after the message")
        self.assertOnlyChanged(before)
        self.close(run, main)
        self.assertEqual(self.wine.list_dir(TRANSFER_DIR), [], "no PDF and no copy are left")

if __name__ == "__main__":
    unittest.main()
