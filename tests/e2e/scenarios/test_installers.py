"""The distribution: the setup program and the MSI package, each installed
silently on a new Windows machine (a fresh prefix), then removed again.

scripts/package makes build/dist/orvpc-<version>{.zip,-setup.exe,.msi}; the
tests are skipped when they are missing (scripts/test always makes them)."""
import re
import time
import unittest
import zipfile
from pathlib import Path

from harness.fresh_prefix import FreshPrefix
from harness.session import session
from scenarios.test_registration import TYPES

REPO = Path(__file__).resolve().parents[3]
VERSION = re.search(r"^project\(orvPC VERSION ([0-9.]+)", (REPO / "CMakeLists.txt").read_text(), re.M).group(1)
HKCR = "HKEY_CLASSES_ROOT\\"
UNINSTALL_KEY = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\OrvPC"
MENU = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Orv PC"
REPORT = (b"RELATORIO DE TESTE\r\n" + "Conhecimento de transporte n\xba 1\r\n".encode("cp1252")) * 3
CACHED_LOGO = r"images\boleto\abc0099.bmp"


def dist(suffix):
    return Path(session().wine.build).parent / "dist" / f"orvpc-{VERSION}{suffix}"


def shipped_exe():
    with zipfile.ZipFile(dist(".zip")) as z:
        return z.read("orvpc.exe")


class InstallerCase(unittest.TestCase):
    """One fresh prefix for the class; the tests run in the order of their numbers."""

    maxDiff = None
    package = None    # suffix of the file in build/dist
    prefix_name = None

    @classmethod
    def setUpClass(cls):
        for suffix in (".zip", cls.package):
            if not dist(suffix).exists():
                raise unittest.SkipTest(f"{dist(suffix)} is missing: run scripts/package")
        cls.machine = FreshPrefix(session().wine, cls.prefix_name)
        try:
            cls.machine.start()
            cls.install()
        except BaseException:
            cls.machine.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.machine.stop()

    @classmethod
    def package_path(cls):
        return cls.machine.windows_path(dist(cls.package))

    def assertRegistered(self, folder):
        """The five types, their descriptions and open commands, and the folder command."""
        for ext, type_name, description, program in TYPES:
            with self.subTest(ext):
                self.assertEqual(self.machine.registry_tree(HKCR + ext).get(HKCR + ext), {"": type_name})
                tree = self.machine.registry_tree(HKCR + type_name)
                self.assertEqual(tree[HKCR + type_name][""], description)
                self.assertEqual(tree[f"{HKCR}{type_name}\\Shell\\Open\\Command"],
                                 {"": f'"{folder}\\{program}" "%L"'})
        self.assertEqual(self.machine.registry_tree(HKCR + "vuzUzaz")[HKCR + "vuzUzaz"].get("URL Protocol"), "")
        self.assertNotIn("URL Protocol", self.machine.registry_tree(HKCR + "ravIzo")[HKCR + "ravIzo"])
        folder_command = HKCR + r"Folder\shell\Orv"
        self.assertEqual(self.machine.registry_tree(folder_command), {
            folder_command: {"": "Orv - Compactar arquivos desta pasta"},
            folder_command + "\\command": {"": f'"{folder}\\vuzuzaz.exe" "%L"'},
        })

    def assertUnregistered(self):
        for ext, type_name, _, _ in TYPES:
            for key in (ext, type_name):
                self.assertEqual(self.machine.registry_tree(HKCR + key), {}, key)
        self.assertEqual(self.machine.registry_tree(HKCR + r"Folder\shell\Orv"), {})

    def assertInstalledFiles(self, folder):
        m = self.machine
        self.assertEqual(m.read_file(folder + r"\orvpc.exe"), shipped_exe(),
                         "the zip and the installer carry the same orvpc.exe")
        self.assertEqual(m.read_file(folder + r"\images\boleto\temp.jpg"),
                         (REPO / "resources/images/boleto/temp.jpg").read_bytes())
        self.assertTrue(m.exists(folder + r"\LEIAME.txt"))
        with zipfile.ZipFile(dist(".zip")) as z:
            if "gzip.exe" in z.namelist():
                self.assertEqual(m.read_file(folder + r"\gzip.exe"), z.read("gzip.exe"))
        for working in [r"c:\orvtra", r"c:\orvtra\arquivos", r"c:\orvtra\compactados"]:
            self.assertTrue(m.exists(working), working)

    def poll(self, predicate, message, timeout=60.0):
        end = time.monotonic() + timeout
        while not predicate():
            if time.monotonic() > end:
                self.fail(message)
            time.sleep(0.1)

    def put_user_data(self, folder):
        """What the program leaves beside itself while in use: settings and a cached logo."""
        self.machine.write_file(folder + r"\ravizo.ini", "[default]\r\nmatricial=LX300\r\n")
        self.machine.write_file(folder + "\\" + CACHED_LOGO, b"BM cached logo")


class SetupProgramTest(InstallerCase):
    package = "-setup.exe"
    prefix_name = "fresh-setup"
    folder = r"C:\Programas\Orv PC"    # not the default, and with a space in the commands

    @classmethod
    def install(cls):
        # /D= comes last and unquoted, spaces and all; wine would quote one argument with spaces.
        code, out = cls.machine.run("wine", cls.package_path(), "/S", *("/D=" + cls.folder).split(" "))
        if code != 0:
            raise AssertionError(f"setup /S ended with {code}: {out}")

    def uninstall(self, *options):
        code, out = self.machine.run("wine", self.folder + r"\Desinstalar.exe", "/S", *options)
        self.assertEqual(code, 0, out)
        # The uninstaller goes on from a copy of itself in the temporary folder and removes
        # the original last.
        uninstaller = self.folder + r"\Desinstalar.exe"
        self.poll(lambda: not self.machine.exists(uninstaller), "the uninstaller did not finish")

    def test_1_silent_install_puts_the_files_registers_the_types_and_lists_the_program(self):
        self.assertInstalledFiles(self.folder)
        self.assertTrue(self.machine.exists(self.folder + r"\Desinstalar.exe"))
        self.assertRegistered(self.folder)
        entry = self.machine.registry_tree(UNINSTALL_KEY)[UNINSTALL_KEY]
        self.assertEqual((entry["DisplayName"], entry["DisplayVersion"], entry["Publisher"]),
                         ("Orv PC", VERSION, "Orv"))
        self.assertEqual(entry["UninstallString"], f'"{self.folder}\\Desinstalar.exe"')
        self.assertEqual(sorted(self.machine.list_dir(MENU)), ["Desinstalar Orv PC.lnk", "Leia-me.lnk"])

    def test_2_a_report_opened_through_the_shell_shows_the_viewer(self):
        report = self.machine.root / "REL0001#0099ABC[1].orvweb"
        report.write_bytes(REPORT)
        code, out = self.machine.run("wine", "start", "/unix", str(report))
        self.assertEqual(code, 0, out)
        viewer = self.machine.uidriver("wait-window", **{"class": "TfrmEdit"}, timeout=30000)
        try:
            self.assertEqual(viewer["caption"], f"{report.name} - Orv PC - v.{VERSION}")
            self.assertTrue(viewer["maximized"])
        finally:
            self.machine.uidriver("kill", pid=viewer["pid"])

    def test_3_uninstall_removes_files_and_keys_but_keeps_the_settings_and_the_logo_cache(self):
        self.put_user_data(self.folder)
        self.uninstall()
        self.assertUnregistered()
        self.assertEqual(self.machine.registry_tree(UNINSTALL_KEY), {})
        self.assertFalse(self.machine.exists(MENU))
        self.assertEqual(self.machine.list_dir(self.folder), ["images", "ravizo.ini"])
        self.assertEqual(self.machine.list_dir(self.folder + r"\images\boleto"), ["abc0099.bmp"])
        self.assertEqual(self.machine.read_file(self.folder + r"\ravizo.ini"), b"[default]\r\nmatricial=LX300\r\n")

        # Asked to (/LIMPAR, the box on the uninstaller's components page), it takes those too.
        self.install()
        self.assertRegistered(self.folder)
        self.uninstall("/LIMPAR")
        self.poll(lambda: not self.machine.exists(self.folder), f"{self.folder} was left")
        self.assertUnregistered()


class MsiPackageTest(InstallerCase):
    package = ".msi"
    prefix_name = "fresh-msi"
    folder = r"C:\Orv"

    @classmethod
    def install(cls):
        code, out = cls.machine.run("wine", "msiexec", "/i", cls.package_path(), "/qn")
        if code != 0:
            raise AssertionError(f"msiexec /i ended with {code}: {out}")

    def test_1_quiet_install_puts_the_files_and_registers_the_types_and_repair_restores_them(self):
        self.assertInstalledFiles(self.folder)
        self.assertRegistered(self.folder)
        listed = [v for v in self.machine.registry_tree(UNINSTALL_KEY.rsplit("\\", 1)[0]).values()
                  if v.get("DisplayName") == "Orv PC"]
        self.assertEqual([(v["DisplayVersion"], v["Publisher"]) for v in listed], [(VERSION, "Orv")])

        self.machine.run("wine", "reg", "delete", r"HKCR\ravIzo\Shell", "/f")
        self.machine.run("wine", "reg", "delete", r"HKCR\.orvnfe", "/f")
        self.machine.remove(self.folder + r"\orvpc.exe")
        # The repair that "msiexec /fomus" asks for (Wine's msiexec only takes it in this form).
        code, out = self.machine.run("wine", "msiexec", "/i", self.package_path(), "REINSTALL=ALL",
                                     "REINSTALLMODE=omus", "/qn")
        self.assertEqual(code, 0, out)
        self.assertInstalledFiles(self.folder)
        self.assertRegistered(self.folder)

    def test_2_quiet_uninstall_removes_files_and_keys_and_keeps_the_settings(self):
        self.put_user_data(self.folder)
        code, out = self.machine.run("wine", "msiexec", "/x", self.package_path(), "/qn")
        self.assertEqual(code, 0, out)
        self.assertUnregistered()
        self.assertEqual(self.machine.list_dir(self.folder), ["images", "ravizo.ini"])
        self.assertEqual(self.machine.list_dir(self.folder + r"\images\boleto"), ["abc0099.bmp"])
