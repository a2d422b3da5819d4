"""Base class of the scenarios and the handle on one run of the program."""
import subprocess
import time
import unittest

from .session import session

PROGRAM = r"C:\Orv\orvpc.exe"
INPUT_DIR = r"C:\Orv\in"
TRANSFER_DIR = r"C:\orvtra"
QLIK_DIR = r"C:\orvtra\Qlik"
SHELL_OPEN_LOG = r"C:\Orv\shellopen.log"
APP_TITLE = "Orv PC"
VERSION_TEXT = "v.1.0.0.0"
MAIN_CLASS = "TfrmEdit"


class Run:
    """One start of the program, seen through the driver."""

    def __init__(self, driver, pid):
        self.driver = driver
        self.pid = pid

    def call(self, command, *args, **options):
        options.setdefault("pid", self.pid)
        return self.driver.call(command, *args, **options)

    def message_box(self, **options):
        return self.call("msgbox", **options)

    def press(self, dialog, button=None, id=None, wait=True):
        """Presses a dialog button (by caption or id) and waits until the dialog is gone."""
        if button is not None:
            answer = self.driver.call("press", hwnd=dialog["hwnd"], button=button)
        else:
            answer = self.driver.call("press", hwnd=dialog["hwnd"], id=1 if id is None else id)
        if wait:
            self.driver.call("wait-gone", hwnd=dialog["hwnd"])
        return answer

    def main_window(self, **options):
        return self.call("wait-window", **{"class": MAIN_CLASS}, **options)

    def windows(self, **options):
        return self.call("windows", **options)["windows"]

    def editor(self, **options):
        return self.call("editor", **options)

    def file_dialog(self, **options):
        return self.call("file-dialog", **options)

    def save_dialog(self, path=None, cancel=False, overwrite="yes", **options):
        return self.call("save-dialog", path=path, cancel=cancel, overwrite=overwrite, **options)

    def close_window(self, window):
        return self.driver.call("close", hwnd=window["hwnd"])

    def running(self):
        return self.call("running")["running"]

    def wait_exit(self, timeout=10000):
        return self.call("wait-exit", timeout=timeout)["exit_code"]

    def kill(self):
        return self.call("kill")["was_running"]


class OrvTestCase(unittest.TestCase):
    """Each test starts from an empty transfer folder, input folder and shell log."""

    maxDiff = None

    def setUp(self):
        s = session()
        self.wine = s.wine
        self.driver = s.ensure_driver()
        self._runs = []
        for path in (TRANSFER_DIR, INPUT_DIR, SHELL_OPEN_LOG):
            self.wine.remove(path)
        self.addCleanup(self._end_runs)

    def _end_runs(self):
        for run in self._runs:
            if run.running():
                # Left running: keep a picture of what was on the screen.
                shot = self.wine.screenshot_dir() / f"{self.id()}.bmp"
                self.driver.call("screenshot", self.wine.windows_path(shot), check=False)
                run.kill()

    # ---- starting the program -----------------------------------------------

    def start(self, *args, env=None, raw=False):
        """Starts C:\\Orv\\orvpc.exe with these arguments; env: {"PRINTER": queue, ...} added to its environment.
        raw=True: the arguments go into the command line as written (no quoting)."""
        extra = "\n".join(f"{k}={v}" for k, v in (env or {}).items()) or None
        answer = self.driver.call("launch", PROGRAM, *args, env=extra, raw=raw)
        run = Run(self.driver, answer["pid"])
        self._runs.append(run)
        return run

    def input_file(self, name, content):
        """A downloaded file in C:\\Orv\\in; text is written as Windows-1252."""
        return self.wine.write_file(INPUT_DIR + "\\" + name, content)

    # ---- checks -------------------------------------------------------------

    def assertMessageBox(self, run, text, caption=APP_TITLE, press="OK"):
        box = run.message_box()
        self.assertEqual((box["caption"], box["text"]), (caption, text))
        if press:
            run.press(box, button=press)
        return box

    def assertEndsWithoutWindows(self, run):
        """The run ends by itself and leaves no window of its own behind."""
        run.wait_exit()
        self.assertEqual(run.windows(hidden=True), [])

    def assertNoViewer(self, run):
        shown = [w for w in run.windows() if w["class"] == MAIN_CLASS]
        self.assertEqual(shown, [], "the viewer window must not be shown")

    def assertFileBytes(self, win_path, expected, timeout=10.0):
        # The program writes after its dialog has closed: give it the time to.
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.wine.exists(win_path) and self.wine.read_file(win_path) == expected:
                return
            time.sleep(0.02)
        self.assertTrue(self.wine.exists(win_path), f"{win_path} was not written")
        self.assertEqual(self.wine.read_file(win_path), expected)

    def poll(self, predicate, timeout=10.0, message="condition not reached"):
        end = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() > end:
                self.fail(message)
            time.sleep(0.05)

    def set_user_value(self, key, name, value):
        """Sets a text value in the prefix's registry (e.g. HKCU\\Control Panel\\International) for this
        test; the old value, or its absence, comes back at the end. Start the program afterwards."""
        def reg(*args):
            return subprocess.run(["wine", "reg", *args], env=self.wine.env, capture_output=True, timeout=60)
        old = None
        for line in reg("query", key, "/v", name).stdout.decode("utf-8", "replace").splitlines():
            parts = line.split(None, 2)
            if len(parts) >= 2 and parts[0].lower() == name.lower() and parts[1] == "REG_SZ":
                old = parts[2].rstrip("\r") if len(parts) > 2 else ""
        if old is None:
            self.addCleanup(reg, "delete", key, "/v", name, "/f")
        else:
            self.addCleanup(reg, "add", key, "/v", name, "/t", "REG_SZ", "/d", old, "/f")
        reg("add", key, "/v", name, "/t", "REG_SZ", "/d", value, "/f")

    def shell_opened(self):
        """Command lines the shell's "open" started, as the recorder logged them."""
        if not self.wine.exists(SHELL_OPEN_LOG):
            return []
        return self.wine.read_file(SHELL_OPEN_LOG).decode("utf-8").splitlines()
