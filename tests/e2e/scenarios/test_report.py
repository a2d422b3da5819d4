"""A report opens in the viewer: caption, maximized window, display text; the
empty-file message; a report that cannot be read."""
from pathlib import Path

from harness import APP_TITLE, VERSION_TEXT, OrvTestCase

FIXTURES = Path(__file__).resolve().parent.parent / "fixtures"
EMPTY_MESSAGE = "Parece que este arquivo est\u00e1 vazio. Tente baix\u00e1-lo novamente."
EMPTY_CAPTION = "Orv Roradadu"


def fixture_text(name):
    return (FIXTURES / name).read_bytes().decode("utf-8")


class ReportViewerTest(OrvTestCase):
    def open_report(self, name, content):
        path = self.input_file(name, content)
        run = self.start(path)
        main = run.main_window()
        return path, run, main

    def assertEditorText(self, run, expected):
        # The window may be visible before the opening window's load is over.
        state = {}

        def loaded():
            state["text"] = run.editor()["text"]
            return state["text"] == expected and not run.windows(**{"class": "TfrmTempScreen"})
        try:
            self.poll(loaded, timeout=10)
        except AssertionError:
            self.assertEqual(state.get("text"), expected)
            raise

    def test_report_opens_maximized_with_caption_and_display_text(self):
        content = (FIXTURES / "report.orvweb").read_bytes()
        cases = [
            # control lines removed, Windows-1252 shown as such, page padded to 74 lines (DC1)
            ("REL0001#0099ABC[1].orvweb", "report.display.txt"),
            # POR reports are not padded
            ("POR0001#0099ABC[1].orvweb", "report.por.display.txt"),
        ]
        for name, expected in cases:
            with self.subTest(name):
                path, run, main = self.open_report(name, content)
                self.assertEqual(main["caption"], f"{name} - {APP_TITLE} - {VERSION_TEXT}")
                self.assertTrue(main["maximized"], "the viewer is shown maximized")
                self.assertEditorText(run, fixture_text(expected))
                # Closing asks nothing, saves nothing and ends the program.
                run.close_window(main)
                self.assertEndsWithoutWindows(run)
                self.assertEqual(self.wine.read_file(path), content)

    def test_empty_report_shows_the_empty_file_message_once_and_stays_open(self):
        path, run, main = self.open_report("REL0002#0099ABC[1].orvweb", b"")
        box = self.assertMessageBox(run, EMPTY_MESSAGE, caption=EMPTY_CAPTION)
        self.assertEqual(box["owner"], 0, "the message box has no owner window")
        self.assertEqual(box["buttons"], [{"id": 1, "text": "OK"}])
        # The viewer's activation when the box closed has posted whatever it posts
        # by now; a command posted after it runs after it. Once that command's
        # effect shows, a second message would already be up.
        self.assertEqual(run.editor()["text"], "")
        run.call("toolbar-press", "Configurar ...")
        self.poll(lambda: any(b["checked"] for b in run.call("toolbar")["buttons"] if b["text"] == "&Configurar ..."),
                  message="the configuration panel did not open")
        self.assertEqual([w["class"] for w in run.windows()], ["TfrmEdit"], "the empty-file message came back")
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def test_unreadable_report_says_cannot_open_file_and_leaves_an_empty_viewer(self):
        path = self.input_file("REL0003#0099ABC[1].orvweb", "Linha 1\r\n")
        self.driver.call("lock", path)            # held open without sharing: reading fails
        self.addCleanup(self.driver.call, "unlock", path)
        run = self.start(path)
        box = run.message_box()
        self.assertEqual(run.windows(**{"class": "TfrmTempScreen"}), [],
                         "the always-on-top opening window is closed before the message")
        prefix = f'Cannot open file "{path}". '
        self.assertEqual(box["caption"], APP_TITLE)
        self.assertTrue(box["text"].startswith(prefix) and len(box["text"]) > len(prefix), box["text"])
        self.assertTrue(box["text"].endswith("."), box["text"])
        run.press(box, button="OK")
        self.assertMessageBox(run, EMPTY_MESSAGE, caption=EMPTY_CAPTION)
        main = run.main_window()
        self.assertEqual(run.editor()["text"], "")
        run.close_window(main)
        self.assertEndsWithoutWindows(run)
