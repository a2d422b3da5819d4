"""A Wine prefix made anew for one test class, as a new Windows machine.

The installer scenarios must not find anything of the shared test prefix
(C:\\Orv with the program, registered types). A fresh prefix shares the run's
display but has its own wineserver; it is removed again at the end."""
import json
import shutil
import subprocess
import tempfile

from .wine import REGISTRY, WineEnv


class FreshPrefix(WineEnv):
    def __init__(self, shared, name):
        """shared: the session's WineEnv (display, build tree); name: folder under <build>/e2e."""
        super().__init__(shared.build, exe=shared.exe_source, verbose=shared.verbose)
        self.root = shared.root / name
        self.prefix = self.root / "prefix"
        self.display = shared.display

    def start(self):
        if self.root.exists():
            shutil.rmtree(self.root)
        self.root.mkdir(parents=True)
        self.env = self._make_env()
        self._create_prefix()
        # One wineserver for the prefix's life: a wine command that meets a server on its way out fails.
        self._run(["wineserver", "-p"])
        reg = self.root / "settings.reg"
        reg.write_text(REGISTRY.replace("\n", "\r\n"), encoding="ascii")
        self._run(["wine", "regedit", "/S", self.windows_path(reg)])
        return self

    def stop(self):
        """Ends the prefix's processes and removes it (a prefix is some 700 MB)."""
        if self.env is not None:
            self._run(["wineserver", "-k"], check=False)
            self._run(["wineserver", "-w"], check=False, timeout=30)
            self.env = None
        shutil.rmtree(self.root, ignore_errors=True)

    def run(self, *cmd, timeout=120):
        """A command in the prefix ("wine", ...); returns (exit code, output). The output goes
        through a file: a wineserver started on the way would hold a pipe open."""
        with tempfile.TemporaryFile() as out:
            p = subprocess.run(list(cmd), env=self.env, cwd=self.root, stdin=subprocess.DEVNULL,
                               stdout=out, stderr=subprocess.STDOUT, timeout=timeout)
            out.seek(0)
            return p.returncode, out.read().decode("utf-8", "replace").replace("\r", "")

    def uidriver(self, command, **options):
        """One uidriver.exe command, run from the build tree (nothing is copied into the prefix)."""
        words = [f"--{k.replace('_', '-')}={v}" for k, v in options.items()]
        code, out = self.run("wine", str(self.tools_dir / "uidriver.exe"), command, *words)
        answer = json.loads(out.strip().splitlines()[-1])
        if not answer.get("ok"):
            raise AssertionError(f"uidriver {command} {words}: {answer.get('error')}")
        return answer

    def registry_tree(self, key):
        """{subkey path: {value name ("" for the default): text}} of a key and its subkeys,
        or {} when the key is missing. regedit's export is UTF-16, so accents survive."""
        out = self.root / "export.reg"
        for _ in range(2):
            out.unlink(missing_ok=True)
            _, said = self.run("wine", "regedit", "/E", self.windows_path(out), key)
            if out.exists():
                break
            # regedit ends with 0 either way; only its message tells a missing key.
            if "Unable to open the registry key" in said:
                return {}
        else:
            raise AssertionError(f"regedit /E {key} wrote nothing: {said}")
        tree, section = {}, None
        for line in out.read_bytes().decode("utf-16").splitlines():
            if line.startswith("["):
                section = tree.setdefault(line.strip()[1:-1], {})
            elif section is not None and "=" in line and line[:1] in ('"', "@"):
                name, _, raw = line.partition("=") if line[0] == "@" else _split_named(line)
                name = "" if name == "@" else name
                if raw.startswith('"'):
                    raw = raw[1:-1].replace('\\"', '"').replace("\\\\", "\\")
                section[name] = raw
        return tree


def _split_named(line):
    # "name"="value": the name ends at the first quote that is followed by "=".
    end = line.index('"=', 1)
    return line[1:end], "=", line[end + 2:]
