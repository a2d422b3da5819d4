"""`orvpc.exe reg <folder>` registers the file types and the folder command,
shows nothing and ends."""
import subprocess

from harness import OrvTestCase

TYPES = [
    (".orvweb", "ravIzo", "Arquivos de relat\u00f3rios Orv", "orvpc.exe"),
    (".orvconf", "orvConf", "Arquivo de confer\u00eancia Orv", "orvpc.exe"),
    (".vuzuzaz", "vuzUzaz", "Compactador de arquivos Orv", "vuzuzaz.exe"),
    (".orvkml", "orvkml", "Arquivos de rotas Orv", "Mapvel.exe"),
    (".orvnfe", "orvNfe", "Arquivos de impress\u00e3o de NFe diversas", "orvPrintDANFE.exe"),
]
USER_CHOICE = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.orvweb"


class RegistrationTest(OrvTestCase):
    def reg(self, *args):
        r = subprocess.run(["wine", "reg", *args], env=self.wine.env, capture_output=True, timeout=60)
        return r.returncode, r.stdout.decode("utf-8", "replace").replace("\r", "")

    def value(self, key, name=None):
        # regedit's export is UTF-16, unlike reg's console output, so accents survive.
        out = self.wine.root / "reg-export.reg"
        out.unlink(missing_ok=True)
        full = key.replace("HKCR\\", "HKEY_CLASSES_ROOT\\", 1).replace("HKCU\\", "HKEY_CURRENT_USER\\", 1)
        subprocess.run(["wine", "regedit", "/E", self.wine.windows_path(out), full], env=self.wine.env,
                       capture_output=True, timeout=60)
        if not out.exists():
            return None
        text = out.read_bytes().decode("utf-16")
        section = None
        wanted = "@" if name is None else f'"{name}"'
        for line in text.splitlines():
            if line.startswith("["):
                section = line.strip()[1:-1]
            elif section == full and line.startswith(wanted + "="):
                raw = line[len(wanted) + 1:]
                return raw[1:-1].replace('\\"', '"').replace("\\\\", "\\")
        return None

    def register(self):
        run = self.start("reg", r"C:\Prog")
        self.assertEqual(run.wait_exit(), 0)
        self.assertEqual(run.windows(hidden=True), [], "the registration shows nothing")

    def test_registration_writes_the_types_the_folder_command_and_the_folders(self):
        self.reg("add", USER_CHOICE + r"\UserChoice", "/v", "Progid", "/d", "outro", "/f")
        for _ in range(2):  # registering twice gives the same result
            self.register()
            for ext, type_name, description, program in TYPES:
                with self.subTest(ext):
                    self.assertEqual(self.value("HKCR\\" + ext), type_name)
                    self.assertEqual(self.value("HKCR\\" + type_name), description)
                    self.assertEqual(self.value(f"HKCR\\{type_name}\\Shell\\Open\\Command"),
                                     f'"C:\\Prog\\{program}" "%L"')
            self.assertEqual(self.value(r"HKCR\vuzUzaz", "URL Protocol"), "")
            self.assertIsNone(self.value(r"HKCR\ravIzo", "URL Protocol"))
            self.assertEqual(self.value(r"HKCR\Folder\shell\Orv"), "Orv - Compactar arquivos desta pasta")
            self.assertEqual(self.value(r"HKCR\Folder\shell\Orv\command"), '"C:\\Prog\\vuzuzaz.exe" "%L"')
            self.assertNotEqual(self.reg("query", USER_CHOICE)[0], 0, "the user's own choice is removed")
            for folder in [r"c:\orvtra", r"c:\orvtra\arquivos", r"c:\orvtra\compactados"]:
                self.assertTrue(self.wine.exists(folder), folder)

    def test_quoted_folder_ending_in_a_backslash_keeps_it(self):
        # As installers pass it; the backslash before the closing quote is the folder's.
        run = self.start(r'reg "C:\Prog\"', raw=True)
        self.assertEqual(run.wait_exit(), 0)
        self.assertEqual(self.value(r"HKCR\Folder\shell\Orv\command"), '"C:\\Prog\\\\vuzuzaz.exe" "%L"')
        self.assertEqual(self.value(r"HKCR\ravIzo\Shell\Open\Command"), '"C:\\Prog\\\\orvpc.exe" "%L"')
