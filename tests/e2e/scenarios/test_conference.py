"""Conference files (.orvconf): the save window puts the file in the root of a
removable drive, clearing the earlier conference and .mdb files there."""
import os
import shutil
import subprocess
import tempfile

from harness import OrvTestCase
from harness.session import session

SAVE_CLASS = "TfrmSave"
SAVE_CAPTION = "Salvar arquivo ..."
LABEL = "Escolha a unidade para salvar o arquivo orvconf:"
NO_DRIVE = ("Escolha o drive onde ser\u00e1 gravado o arquivo", "OrvConf")
SAVE_FAILED = ("N\u00e3o foi poss\u00edvel salvar o arquivo na unidade especificada", "OrvCol")
CONFERENCE = "conferência 1;7891234567890;12\r\n".encode("cp1252")
LETTER = "e"
VOLUME_LABEL = "PENDRIVE"


def _wine(*args, check=True):
    s = session()
    with tempfile.TemporaryFile() as out:  # not a pipe: a wineserver started on the way would keep it open
        p = subprocess.run(["wine", *args], env=s.wine.env, cwd=s.wine.orv_dir, stdin=subprocess.DEVNULL,
                           stdout=out, stderr=subprocess.STDOUT, timeout=60)
    if check and p.returncode != 0:
        raise AssertionError(f"wine {' '.join(args)} failed ({p.returncode})")


def _restart_wineserver():
    """Wine reads its drive list when its session starts: a drive change needs a new
    wineserver. The driver goes with the old one; the next test's set-up starts another."""
    s = session()
    if s.driver is not None:
        s.driver.close()
        s.driver = None
    for args in (["-k"], ["-w"], ["-p"]):
        subprocess.run(["wineserver", *args], env=s.wine.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)


def _snapshot(folder):
    """Everything under a folder: relative path -> bytes, folders as "<dir>"."""
    seen = {}
    for root, dirs, files in os.walk(folder):
        for d in dirs:
            seen[os.path.relpath(os.path.join(root, d), folder)] = "<dir>"
        for f in files:
            with open(os.path.join(root, f), "rb") as fh:
                seen[os.path.relpath(os.path.join(root, f), folder)] = fh.read()
    return seen


class ConferenceWindow:
    """The save window of one run and its controls."""

    def __init__(self, test, run):
        self.test, self.run = test, run
        self.window = run.call("wait-window", **{"class": SAVE_CLASS})
        children = test.driver.call("children", hwnd=self.window["hwnd"])["children"]
        self.controls = {c["class"].lower(): c for c in children}

    @property
    def combo(self):
        return self.test.driver.call("combo", hwnd=self.controls["combobox"]["hwnd"])

    def select(self, item):
        self.test.driver.call("combo-select", item, hwnd=self.controls["combobox"]["hwnd"])

    def press_salvar(self):
        self.run.press(self.window, button="Salvar", wait=False)

    def keys(self, *chords):
        self.test.driver.call("keys", *chords, hwnd=self.window["hwnd"])

    def still_open(self):
        return any(w["hwnd"] == self.window["hwnd"] for w in self.run.windows(**{"class": SAVE_CLASS}))


class ConferenceWithoutRemovableDriveTest(OrvTestCase):
    def test_salvar_without_a_drive_asks_for_one_and_esc_closes_without_any_file_operation(self):
        path = self.input_file("lista.orvconf", CONFERENCE)
        run = self.start(path)
        frm = ConferenceWindow(self, run)
        self.assertNoViewer(run)
        self.assertEqual(frm.window["caption"], SAVE_CAPTION)
        self.assertEqual(frm.window["client"], [393, 209], "the test prefix runs at 96 dpi")
        self.assertEqual(self.driver.call("focus", hwnd=frm.window["hwnd"])["class"].lower(), "combobox")
        self.assertEqual(frm.controls["static"]["text"], LABEL)
        self.assertEqual(frm.controls["button"]["text"], "Salvar")
        self.assertEqual(frm.combo["items"], [])

        frm.press_salvar()
        self.assertMessageBox(run, *NO_DRIVE)
        self.poll(lambda: self.driver.call("focus", hwnd=frm.window["hwnd"])["class"].lower() == "combobox",
                  message="the focus goes back to the drive list")
        self.assertTrue(frm.still_open())

        frm.keys("esc")
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.wine.list_dir(r"C:\Orv\in"), ["lista.orvconf"])
        self.assertEqual(self.wine.read_file(path), CONFERENCE)


class ConferenceOnRemovableDriveTest(OrvTestCase):
    """A folder linked as drive E: with Wine's removable (floppy) type."""

    @classmethod
    def setUpClass(cls):
        wine = session().wine
        cls.folder = wine.root / "removable_e"
        cls.link = wine.prefix / "dosdevices" / (LETTER + ":")
        if cls.link.is_symlink() and os.readlink(cls.link) == str(cls.folder):
            cls.link.unlink()  # left by an interrupted run of ours
        if cls.link.exists() or cls.link.is_symlink():
            raise AssertionError(f"drive {LETTER}: is already mapped in the test prefix")
        shutil.rmtree(cls.folder, ignore_errors=True)
        cls.folder.mkdir()
        # Wine takes the label of a drive without a device from this file when its session starts.
        (cls.folder / ".windows-label").write_text(VOLUME_LABEL)
        os.symlink(cls.folder, cls.link)
        cls.addClassCleanup(cls._unmap)  # also when the set-up fails from here on
        _wine("reg", "add", r"HKLM\Software\Wine\Drives", "/v", LETTER + ":", "/d", "floppy", "/f")
        _restart_wineserver()

    @classmethod
    def _unmap(cls):
        cls.link.unlink()
        _wine("reg", "delete", r"HKLM\Software\Wine\Drives", "/v", LETTER + ":", "/f", check=False)
        _restart_wineserver()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        super().setUp()
        for entry in self.folder.iterdir():
            if entry.name == ".windows-label":
                continue
            if entry.is_dir():
                shutil.rmtree(entry)
            else:
                entry.unlink()
        files = {
            "old.orvconf": b"antiga",
            "dados.mdb": b"dados",
            "leia.txt": b"leia",
            "pasta/x.mdb": b"sub",
            ".oculto.mdb": b"oculto",  # Wine shows dot files as hidden
        }
        for name, data in files.items():
            (self.folder / name).parent.mkdir(exist_ok=True)
            (self.folder / name).write_bytes(data)
        (self.folder / "x.mdb").mkdir()
        self.entry = f"{LETTER.upper()}: [{VOLUME_LABEL}]"

    def expected_after_save(self, content):
        return {
            "lista.orvconf": content,
            "leia.txt": b"leia",
            "pasta": "<dir>",
            "pasta/x.mdb": b"sub",
            ".oculto.mdb": b"oculto",
            ".windows-label": VOLUME_LABEL.encode(),
            "x.mdb": "<dir>",
        }

    def test_conference_file_arrives_and_only_root_conference_and_mdb_files_go(self):
        path = self.input_file("lista.orvconf", CONFERENCE)
        run = self.start(path)
        frm = ConferenceWindow(self, run)
        self.assertIn(self.entry, frm.combo["items"])
        frm.select(self.entry)
        frm.press_salvar()
        self.assertEndsWithoutWindows(run)
        self.assertEqual(_snapshot(self.folder), self.expected_after_save(CONFERENCE))
        self.assertEqual(self.wine.read_file(path), CONFERENCE)

    def test_saving_again_from_the_keyboard_replaces_the_earlier_copy(self):
        for content in (CONFERENCE, b"segunda vers\xe3o\r\n"):
            with self.subTest(content=content):
                path = self.input_file("lista.orvconf", content)
                run = self.start(path)
                frm = ConferenceWindow(self, run)
                frm.select(self.entry)
                frm.keys("tab", "enter")  # to "Salvar", and press it
                self.assertEndsWithoutWindows(run)
                self.assertEqual(_snapshot(self.folder), self.expected_after_save(content))

    def test_esc_closes_without_touching_the_drive(self):
        before = _snapshot(self.folder)
        run = self.start(self.input_file("lista.orvconf", CONFERENCE))
        frm = ConferenceWindow(self, run)
        frm.select(self.entry)
        frm.keys("esc")
        self.assertEndsWithoutWindows(run)
        self.assertEqual(_snapshot(self.folder), before)

    def test_write_protected_drive_says_so_and_stays_as_it_was(self):
        self.write_protect(self.folder)
        before = _snapshot(self.folder)
        run = self.start(self.input_file("lista.orvconf", CONFERENCE))
        frm = ConferenceWindow(self, run)
        frm.select(self.entry)
        frm.press_salvar()
        self.assertMessageBox(run, *SAVE_FAILED)
        self.assertTrue(frm.still_open(), "the window stays for another try")
        self.assertTrue(run.running())
        self.assertEqual(_snapshot(self.folder), before)
        frm.keys("esc")
        self.assertEndsWithoutWindows(run)

    def write_protect(self, folder):
        """A read-only bind mount over the folder: the tests run as root, whom file
        modes do not stop. Undone at the end of the test."""
        for cmd in (["mount", "--bind", folder, folder], ["mount", "-o", "remount,ro,bind", folder]):
            p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if p.returncode != 0:
                subprocess.run(["umount", folder], stderr=subprocess.DEVNULL)
                self.skipTest(f"cannot make a read-only mount here: {p.stderr.strip()}")
            if cmd[1] == "--bind":
                self.addCleanup(subprocess.run, ["umount", folder], check=True)
        probe = folder / "probe"
        try:
            probe.write_bytes(b"")
        except OSError:
            return
        probe.unlink()
        self.fail("the folder is still writable")
