"""The Wine side of a test run: virtual display, private prefix, one wineserver.

The prefix lives under the build tree and is made once (wineboot takes a few
seconds); every run refreshes the registry settings and the installed files.
"""
import os
import shutil
import subprocess
import tempfile
from pathlib import Path, PureWindowsPath

E2E_DIR = Path(__file__).resolve().parent.parent

# Managed=N: without a window manager Wine otherwise waits 2 s on every window
# that is hidden or destroyed. Courier New must stay fixed-pitch. The shell's
# "open" of .csv, .pdf and web addresses goes to our recorder.
REGISTRY = r'''REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"

[HKEY_CLASSES_ROOT\.csv]
@="csvfile"

[HKEY_CLASSES_ROOT\csvfile\shell\open\command]
@="\"C:\\Orv\\recorder.exe\" \"%1\""

[HKEY_CLASSES_ROOT\.pdf]
@="pdffile"

[HKEY_CLASSES_ROOT\pdffile\shell\open\command]
@="\"C:\\Orv\\recorder.exe\" \"%1\""

[HKEY_CLASSES_ROOT\http\shell\open\command]
@="\"C:\\Orv\\recorder.exe\" \"%1\""

[HKEY_CLASSES_ROOT\https\shell\open\command]
@="\"C:\\Orv\\recorder.exe\" \"%1\""
'''

# Whatever still reaches winebrowser lands here instead of a real browser.
FAKE_XDG_OPEN = '''#!/bin/sh
echo "$*" >> "$ORV_E2E_XDG_LOG"
exit 0
'''

PREFIX_READY = ".orv-e2e-ready"


class WineError(RuntimeError):
    pass


class WineEnv:
    def __init__(self, build_dir, exe=None, verbose=False):
        self.build = Path(build_dir).resolve()
        self.root = self.build / "e2e"
        self.prefix = self.root / "prefix"
        self.exe_source = Path(exe or os.environ.get("ORV_E2E_EXE") or self.build / "src/win32/orvpc.exe")
        self.tools_dir = self.build / "tests/e2e"
        self.verbose = verbose
        self.env = None
        self._xvfb = None
        self.display = None

    # ---- life cycle ---------------------------------------------------------

    def start(self):
        for f in [self.exe_source, self.tools_dir / "uidriver.exe", self.tools_dir / "recorder.exe"]:
            if not f.exists():
                raise WineError(f"missing {f}: build with `cmake --preset windows && cmake --build build/windows`")
        self.root.mkdir(parents=True, exist_ok=True)
        self._start_display()
        self.env = self._make_env()
        # A wineserver left from an earlier run may belong to another display.
        self._run(["wineserver", "-k"], check=False)
        if not (self.prefix / PREFIX_READY).exists():
            self._create_prefix()
        self._run(["wineserver", "-p"])
        self._install()
        reg = self.root / "settings.reg"
        reg.write_text(REGISTRY.replace("\n", "\r\n"), encoding="ascii")
        self._run(["wine", "regedit", "/S", self.windows_path(reg)])
        return self

    def stop(self):
        if self.env is not None:
            self._run(["wineserver", "-k"], check=False)
            self._run(["wineserver", "-w"], check=False, timeout=30)
        if self._xvfb is not None:
            self._xvfb.terminate()
            try:
                self._xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self._xvfb.kill()
            self._xvfb = None

    def _start_display(self):
        if os.environ.get("DISPLAY"):
            self.display = os.environ["DISPLAY"]
            return
        # -displayfd lets Xvfb pick a free display number and tell us which.
        r, w = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            raise WineError("Xvfb did not start")
        self.display = ":" + number

    def _make_env(self):
        fakebin = self.root / "fakebin"
        fakebin.mkdir(exist_ok=True)
        xdg = fakebin / "xdg-open"
        xdg.write_text(FAKE_XDG_OPEN)
        xdg.chmod(0o755)
        env = dict(os.environ)
        env.update({
            "WINEPREFIX": str(self.prefix),
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
            "DISPLAY": self.display,
            "LANG": "C.UTF-8",
            "PATH": f"{fakebin}:{os.environ.get('PATH', '/usr/bin:/bin')}",
            "ORV_E2E_XDG_LOG": str(self.root / "xdg-open.log"),
        })
        # The program reads no environment, but Wine picks its default printer from these.
        env.pop("PRINTER", None)
        env.pop("LPDEST", None)
        return env

    def _create_prefix(self):
        if self.prefix.exists():
            shutil.rmtree(self.prefix)
        self._run(["wineboot", "-i"], timeout=180)
        self._run(["wineserver", "-w"], timeout=120)
        (self.prefix / PREFIX_READY).write_text("ok\n")

    def _install(self):
        orv = self.orv_dir
        orv.mkdir(parents=True, exist_ok=True)
        shutil.copy2(self.exe_source, orv / "orvpc.exe")
        for tool in self.tools_dir.glob("*.exe"):
            shutil.copy2(tool, orv / tool.name)
        # Our gzip.exe goes beside the program as the distribution ships it.
        gzip_exe = self.build / "tools/gzip/gzip.exe"
        if gzip_exe.exists():
            shutil.copy2(gzip_exe, orv / "gzip.exe")
        # The logo cache of the report viewer starts from the shipped placeholder.
        logo = E2E_DIR.parent.parent / "resources/images/boleto/temp.jpg"
        if logo.exists():
            (orv / "images/boleto").mkdir(parents=True, exist_ok=True)
            shutil.copy2(logo, orv / "images/boleto/temp.jpg")

    def _run(self, cmd, check=True, timeout=60):
        # Output goes to a file, not a pipe: a wineserver started on the way
        # inherits it and would keep a pipe open for its whole life.
        if self.verbose:
            print("+", " ".join(cmd), flush=True)
        with tempfile.TemporaryFile() as out:
            p = subprocess.run(cmd, env=self.env, cwd=self.orv_dir if self.orv_dir.exists() else self.root,
                               stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT, timeout=timeout)
            out.seek(0)
            text = out.read().decode(errors="replace")
        if check and p.returncode != 0:
            raise WineError(f"{' '.join(cmd)} failed ({p.returncode}): {text}")
        return text

    # ---- paths and files ----------------------------------------------------

    @property
    def drive_c(self):
        return self.prefix / "drive_c"

    @property
    def orv_dir(self):
        return self.drive_c / "Orv"

    def unix_path(self, win_path):
        """C:\\a\\b -> <prefix>/drive_c/a/b, following the names as they are on disk
        whatever their case (Windows names are case-insensitive)."""
        p = PureWindowsPath(win_path)
        if p.drive.upper() != "C:":
            raise ValueError(f"only C: is mapped: {win_path}")
        cur = self.drive_c
        for part in p.parts[1:]:
            exact = cur / part
            if not exact.exists() and cur.is_dir():
                for entry in cur.iterdir():
                    if entry.name.lower() == part.lower():
                        exact = entry
                        break
            cur = exact
        return cur

    def windows_path(self, unix_path):
        unix_path = Path(unix_path).resolve()
        try:
            rel = unix_path.relative_to(self.drive_c.resolve())
            return "C:\\" + "\\".join(rel.parts)
        except ValueError:
            return "Z:" + str(unix_path).replace("/", "\\")

    def write_file(self, win_path, content):
        """Writes bytes, or text as Windows-1252 bytes (the web system's encoding)."""
        data = content.encode("cp1252") if isinstance(content, str) else bytes(content)
        p = self.unix_path(win_path)
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_bytes(data)
        return win_path

    def read_file(self, win_path):
        return self.unix_path(win_path).read_bytes()

    def exists(self, win_path):
        return self.unix_path(win_path).exists()

    def list_dir(self, win_path):
        p = self.unix_path(win_path)
        return sorted(e.name for e in p.iterdir()) if p.is_dir() else []

    def remove(self, win_path):
        p = self.unix_path(win_path)
        if p.is_dir() and not p.is_symlink():
            shutil.rmtree(p)
        elif p.exists() or p.is_symlink():
            p.unlink()

    def screenshot_dir(self):
        d = self.root / "screenshots"
        d.mkdir(exist_ok=True)
        return d
