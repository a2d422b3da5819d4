"""The viewer window's commands: tool bar, status bar, shortcuts, save as, find,
help, drop and open, page keys and page marks."""
import struct
from pathlib import Path

from harness import APP_TITLE, VERSION_TEXT, OrvTestCase

FIXTURES = Path(__file__).resolve().parent.parent / "fixtures"
REPORT = (FIXTURES / "viewer_report.orvweb").read_bytes()
DROPPED = (FIXTURES / "viewer_dropped.txt").read_bytes()
REPORT_NAME = "REL0365#0099ABC[1].orvweb"
INI = r"C:\Orv\ravizo.ini"
DEFAULT_SERVER = "http://servidor.orv.local"

# The report's display rows (0-based): page 1 is aligned to 65 lines, so its
# form-feed line is row 65; page 2's is row 131; page 3 has 100 lines and no
# form feed, so a page-length mark falls on row 131 + 65 + 1.
FORM_FEED_ROWS = (65, 131)
PAGE_LENGTH_ROW = 197

TOOLBAR = [
    ("Salvar &Como...", "Salva o arquivo corrente com um outro nome"),
    ("Imprimir", "Imprime arquivo"),
    ("PDF", "Gera arquivo PDF do relat\u00f3rio"),
    ("Excel", "Separa em colunas os dados principais do relat\u00f3rio e abre como arquivo CSV"),
    ("Localizar ...", "Localizar ..."),
    ("&Matricial", "Imprime em impressora matricial"),
    ("&Configurar ...", "Configura\u00e7\u00f5es de impress\u00e3o ..."),
    ("Ajuda", None),
]


def report_text_bytes(content):
    """What save as writes: the file's lines without control lines, each ended by CR LF."""
    lines = content.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    kept = [l for l in lines if not l[:1] in (b"\x10", b"\x11", b"\x13", b"\x14")]
    return b"".join(l + b"\r\n" for l in kept)


def caption_of(name):
    return f"{name} - {APP_TITLE} - {VERSION_TEXT}"


def bmp_pixels(path):
    """(width, height, pixel(x, y) -> (r, g, b)) of a 24-bit bottom-up BMP."""
    data = Path(path).read_bytes()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3

    def pixel(x, y):
        i = offset + (height - 1 - y) * stride + x * 3
        b, g, r = data[i:i + 3]
        return (r, g, b)
    return width, height, pixel


class ViewerTest(OrvTestCase):
    def setUp(self):
        super().setUp()
        self.wine.remove(INI)
        self.addCleanup(self.wine.remove, INI)

    def open_viewer(self, content=REPORT, name=REPORT_NAME):
        path = self.input_file(name, content)
        run = self.start(path)
        main = run.main_window()
        self.poll(lambda: run.editor(no_text=True)["line_count"] > 1 or not content, timeout=10)
        return path, run, main

    def keys(self, main, *chords):
        self.driver.call("keys", *chords, hwnd=main["hwnd"])

    def editor_settles(self, run, **expected):
        """Polls the view until the given fields have these values."""
        state = {}

        def reached():
            state.update(run.editor(no_text=True))
            return all(state[k] == v for k, v in expected.items())
        try:
            self.poll(reached, timeout=5)
        except AssertionError:
            self.assertEqual({k: state.get(k) for k in expected}, expected)
        return state

    def close(self, run, main):
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    # ---- tool bar, hints, status bar ------------------------------------------

    def test_toolbar_captions_hints_and_status_panels(self):
        _, run, main = self.open_viewer()
        buttons = run.call("toolbar")["buttons"]
        self.assertEqual([b["text"] for b in buttons if not b["separator"]], [c for c, _ in TOOLBAR])
        self.assertEqual([b["separator"] for b in buttons], [i % 2 == 1 for i in range(15)])
        self.assertEqual(run.call("status"),
                         {"ok": True, "simple": False, "simple_text": "",
                          "parts": ["Linha:   1   Col:   1", "", DEFAULT_SERVER]})

        for caption, hint in TOOLBAR:
            with self.subTest(caption):
                run.call("toolbar-hover", caption)
                if hint is None:
                    # No hint: the panels stay and no tooltip comes.
                    self.poll(lambda: not run.call("status")["simple"])
                    continue
                self.poll(lambda: run.call("status")["simple_text"] == hint,
                          message=f"status bar hint {hint!r}: {run.call('status')}")
                self.poll(lambda: [t["text"] for t in self.driver.call("tooltips", pid=run.pid)["tooltips"]] == [hint],
                          message=f"tooltip {hint!r}: {self.driver.call('tooltips', pid=run.pid)}")
        self.assertEqual(self.driver.call("tooltips", pid=run.pid)["tooltips"], [])

        # The first panel follows the caret; moving off the bar brings the panels back.
        self.keys(main, "down", "down", "end")
        self.poll(lambda: run.call("status")["parts"][0] == "Linha:   3   Col:  50",
                  message=f"caret panel: {run.call('status')}")
        self.close(run, main)

    def test_esc_and_alt_x_close_at_once_without_a_question(self):
        for chord in ("esc", "alt+x"):
            with self.subTest(chord):
                path, run, main = self.open_viewer()
                self.keys(main, "ctrl+end", "x")            # an edit in the view asks nothing either
                self.editor_settles(run, line=232)
                self.keys(main, chord)
                self.assertEndsWithoutWindows(run)
                self.assertEqual(self.wine.read_file(path), REPORT)

    def test_ctrl_m_reaches_matrix_printing(self):
        # A portrait report is refused before any printer is asked for: the shortcut's command ran.
        _, run, main = self.open_viewer(name="POR0001#0099ABC[1].orvweb")
        self.keys(main, "ctrl+m")
        box = self.assertMessageBox(run, "Arquivo espec\u00edfico para impressoras gr\u00e1ficas.", caption="orvPC")
        self.assertEqual(box["owner"], main["hwnd"])
        self.close(run, main)

    # ---- save as, new ---------------------------------------------------------

    def test_save_as_writes_the_report_text_not_the_edited_view(self):
        _, run, main = self.open_viewer()
        expected = report_text_bytes(REPORT)
        # Typing changes the view only.
        self.keys(main, "ctrl+home")
        self.driver.call("type", "EDITADO ", hwnd=main["hwnd"])
        self.poll(lambda: run.editor()["text"].startswith("EDITADO ORV TRANSPORTES"))

        self.keys(main, "ctrl+s")
        answer = run.save_dialog(path=r"C:\orvtra\copia")
        dialog = answer["dialog"]
        self.assertEqual((dialog["caption"], dialog["file_name"], dialog["folder"], dialog["filter_index"]),
                         ("OrvPC - Salvar arquivo como ...", "rel0365#0099abc", r"C:\orvtra", 1))
        # The name gets an extension (the system's dialog takes the chosen type's one).
        self.assertFileBytes(r"C:\orvtra\copia.txt", expected)
        self.assertEqual(self.wine.list_dir(r"C:\orvtra"), ["copia.txt"])
        self.poll(lambda: run.main_window()["caption"] == caption_of("copia.txt"), message=str(run.main_window()))

        # New clears the view but not the report text: save as still writes the report.
        self.keys(main, "ctrl+n")
        self.poll(lambda: run.editor()["text"] == "")
        self.assertEqual(run.main_window()["caption"], caption_of("Sem Nome"))
        run.call("toolbar-press", "Salvar &Como...")
        answer = run.save_dialog(path=r"C:\orvtra\depois.txt")
        self.assertEqual(answer["dialog"]["file_name"], "rel0365#0099abc")
        self.assertFileBytes(r"C:\orvtra\depois.txt", expected)
        self.poll(lambda: run.main_window()["caption"] == caption_of("depois.txt"))
        self.close(run, main)

    def test_cancelled_or_failed_save_as_keeps_the_caption(self):
        _, run, main = self.open_viewer()
        self.keys(main, "ctrl+s")
        run.save_dialog(cancel=True)
        self.assertEqual(self.wine.list_dir(r"C:\orvtra"), [])
        self.assertEqual(run.main_window()["caption"], caption_of(REPORT_NAME))

        # A file that cannot be written: the system's error, and the old name stays.
        locked = self.wine.write_file(r"C:\orvtra\bloqueado.txt", b"antigo")
        self.driver.call("lock", locked)
        self.addCleanup(self.driver.call, "unlock", locked)
        self.keys(main, "ctrl+s")
        run.save_dialog(path=locked, overwrite="yes")
        box = run.message_box()
        self.assertEqual(box["caption"], APP_TITLE)
        self.assertTrue(box["text"].startswith(f'Cannot create file "{locked}". '), box["text"])
        run.press(box, button="OK")
        self.assertEqual(run.main_window()["caption"], caption_of(REPORT_NAME))
        self.driver.call("unlock", locked)
        self.assertEqual(self.wine.read_file(locked), b"antigo")
        self.close(run, main)

    # ---- find -----------------------------------------------------------------

    def find_dialog(self, run, main):
        self.keys(main, "ctrl+f")
        dialog = self.poll(lambda: next((w for w in run.windows(**{"class": "#32770"})), None))
        self.assertEqual(dialog["owner"], main["hwnd"])
        return dialog

    def find_next(self, run, dialog, text, match_case=False):
        children = {c["id"]: c for c in self.driver.call("children", hwnd=dialog["hwnd"])["children"]}
        self.assertFalse(children[0x420]["visible"] if 0x420 in children else False, "no direction choice")
        self.driver.call("set-text", text, hwnd=children[0x480]["hwnd"])
        self.driver.call("post", hwnd=children[0x411]["hwnd"], msg=0xF1, wparam=int(match_case))  # BM_SETCHECK
        self.driver.call("press", hwnd=dialog["hwnd"], id=1)                                       # Find Next

    def assertQuestion(self, run, dialog, text, answer):
        box = run.message_box()
        self.assertEqual((box["caption"], box["text"], box["owner"]),
                         ("orvPC",
                          f'N\u00e3o foi poss\u00edvel encontrar "{text}"\rDeseja continuar do in\u00edcio do documento ?',
                          dialog["hwnd"]))
        self.assertEqual([b["text"] for b in box["buttons"]], ["Yes", "No"])
        run.press(box, button=answer)

    def test_find_selects_the_hit_and_asks_to_go_on_from_the_top(self):
        _, run, main = self.open_viewer()
        dialog = self.find_dialog(run, main)

        # A hit far below is selected and scrolled into view.
        self.find_next(run, dialog, "conhecimento 1100")
        state = self.editor_settles(run, line=204, column=17)
        rows = (state["client"][3] - state["client"][1]) // state["line_height"]
        self.assertTrue(state["first_visible"] <= 204 < state["first_visible"] + rows, state)
        self.assertEqual(state["sel_end"] - state["sel_start"], len("conhecimento 1100"))

        # Only above the caret: the question, Yes finds it from the top.
        self.find_next(run, dialog, "Conhecimento 1001")
        self.assertQuestion(run, dialog, "Conhecimento 1001", "Yes")
        state = self.editor_settles(run, line=2, column=17)
        self.assertTrue(state["first_visible"] <= 2, state)

        # Matching case and nowhere: the question, then the final message.
        self.find_next(run, dialog, "CONHECIMENTO 1001", match_case=True)
        self.assertQuestion(run, dialog, "CONHECIMENTO 1001", "Yes")
        box = self.assertMessageBox(run, 'N\u00e3o foi poss\u00edvel encontrar "CONHECIMENTO 1001"', caption="orvPC")
        self.assertEqual((box["owner"], [b["text"] for b in box["buttons"]]), (dialog["hwnd"], ["OK"]))
        # Yes moved the caret to the top even so.
        self.editor_settles(run, line=0, column=0)

        # No stops without a further message.
        self.keys(main, "ctrl+end")
        self.editor_settles(run, line=232)
        dialog = self.find_dialog(run, main)
        self.find_next(run, dialog, "Emitido")
        self.assertQuestion(run, dialog, "Emitido", "No")
        self.editor_settles(run, line=232)
        self.assertEqual(sorted(w["hwnd"] for w in run.windows(**{"class": "#32770"})), [dialog["hwnd"]])
        self.close(run, main)

    # ---- help -----------------------------------------------------------------

    def test_help_opens_the_page_on_the_configured_server_and_comes_back_to_the_front(self):
        self.wine.write_file(INI, "[default]\r\nservidor=https://ajuda.exemplo.com.br/\r\n")
        _, run, main = self.open_viewer()
        self.assertEqual(run.call("status")["parts"][2], "https://ajuda.exemplo.com.br")

        # Another window in front: the find dialog.
        dialog = self.find_dialog(run, main)
        self.driver.call("foreground", hwnd=dialog["hwnd"])
        run.call("toolbar-press", "Ajuda")
        self.poll(lambda: self.shell_opened())
        self.assertEqual(len(self.shell_opened()), 1)
        self.assertIn("https://ajuda.exemplo.com.br/bin/ajuda?id=orv0365r.htm", self.shell_opened()[0])
        self.poll(lambda: run.main_window()["foreground"], message="the viewer came back to the front")
        self.close(run, main)

    def test_help_id_is_url_encoded_and_a_missing_id_is_an_error(self):
        cases = [
            # first four lines only, exact case; the id is 7 bytes and goes into the address encoded
            (b"linha\r\nid orv1\"&x=1\r\n", f"{DEFAULT_SERVER}/bin/ajuda?id=orv1%22%26x.htm"),
            (b"a\r\nb\r\nc\r\nd orv2001\r\n", f"{DEFAULT_SERVER}/bin/ajuda?id=orv2001.htm"),
            (b"Relat\xf3rio ORV0123\r\n", None),
            (b"a\r\nb\r\nc\r\nd\r\norv0001\r\n", None),
        ]
        for content, address in cases:
            with self.subTest(content=content):
                self.wine.remove(r"C:\Orv\shellopen.log")
                _, run, main = self.open_viewer(content, name="REL0001.orvweb")
                run.call("toolbar-press", "Ajuda")
                if address is None:
                    box = self.assertMessageBox(
                        run, "N\u00e3o foi poss\u00edvel encontrar o arquivo de ajuda relacionado a este relat\u00f3rio.",
                        caption="orvPC")
                    self.assertEqual(box["owner"], main["hwnd"])
                    self.assertEqual(self.shell_opened(), [])
                else:
                    self.poll(lambda: self.shell_opened())
                    self.assertTrue(self.shell_opened()[0].endswith(f'"{address}"'), self.shell_opened())
                self.close(run, main)

    # ---- drop and open --------------------------------------------------------

    def test_drop_and_open_replace_the_view_but_not_the_input_file(self):
        dropped = self.input_file("solto.txt", DROPPED)
        other = self.input_file("outro.txt", b"outro\r\n")
        expected_view = DROPPED.decode("cp1252")
        for how in ("drop", "open"):
            with self.subTest(how):
                _, run, main = self.open_viewer()
                if how == "drop":
                    self.driver.call("drop", dropped, other, REPORT_NAME, hwnd=main["hwnd"])
                else:
                    self.keys(main, "ctrl+o")
                    answer = run.save_dialog(path=dropped)
                    self.assertEqual((answer["dialog"]["file_type"], answer["dialog"]["folder"]),
                                     ("Arquivo Texto Simples (*.TXT)", r"C:\Orv"))
                self.poll(lambda: run.editor()["text"] == expected_view,
                          message=f"view: {run.editor()['text'][:80]!r}")
                self.assertEqual(run.main_window()["caption"], caption_of("solto.txt"))
                # The dropped file became the report text; the input file still names it.
                run.call("toolbar-press", "Salvar &Como...")
                answer = run.save_dialog(path=r"C:\orvtra\solto-copia.txt")
                self.assertEqual(answer["dialog"]["file_name"], "rel0365#0099abc")
                self.assertFileBytes(r"C:\orvtra\solto-copia.txt", DROPPED)
                self.close(run, main)

    # ---- page keys and page marks ---------------------------------------------

    def test_ctrl_page_keys_jump_between_form_feed_lines(self):
        _, run, main = self.open_viewer()
        self.keys(main, "right", "right", "right")
        self.editor_settles(run, line=0, column=3)
        # Down to each form-feed line: it becomes the top line and the caret goes there.
        self.keys(main, "ctrl+pgdn")
        self.editor_settles(run, first_visible=65, line=65)
        self.keys(main, "ctrl+pgdn")
        state = self.editor_settles(run, first_visible=131, line=131)
        # No form feed below: the view's own Ctrl+PgDn, caret to the bottom of the page.
        rows = (state["client"][3] - state["client"][1]) // state["line_height"]
        self.keys(main, "ctrl+pgdn")
        self.editor_settles(run, first_visible=131, line=131 + rows - 1)
        # Up: the form-feed line above, then the first line.
        self.keys(main, "ctrl+pgup")
        self.editor_settles(run, first_visible=131, line=131)
        self.keys(main, "ctrl+pgup")
        self.editor_settles(run, first_visible=65, line=65)
        self.keys(main, "ctrl+pgup")
        self.editor_settles(run, first_visible=0, line=0)
        self.close(run, main)

    def test_page_marks_are_drawn_on_the_screen(self):
        _, run, main = self.open_viewer()
        # The caret (drawn inverted) leaves the form-feed line for a row without marks.
        self.keys(main, "ctrl+pgdn", "ctrl+pgdn", "down", "down", "down")
        state = self.editor_settles(run, first_visible=131, line=134)
        left, top, right, bottom = state["client"]
        height = state["line_height"]
        self.assertGreater(height, 0)
        self.assertGreater(bottom - top, (PAGE_LENGTH_ROW - 131 + 1) * height, "the page-length mark is in view")

        shot = self.wine.screenshot_dir() / f"{self.id()}.bmp"
        shot.parent.mkdir(parents=True, exist_ok=True)
        self.driver.call("screenshot", self.wine.windows_path(shot))
        _, _, pixel = bmp_pixels(shot)

        def row(y):
            return {pixel(x, y) for x in range(left, right)}
        gray, silver = (128, 128, 128), (192, 192, 192)
        form_feed_y = top + (131 - 131) * height + 8
        self.assertEqual([row(form_feed_y), row(form_feed_y + 1)], [{gray}, {gray}], "2 px gray through the form feed")
        self.assertNotIn(gray, row(form_feed_y - 1))
        self.assertNotIn(gray, row(form_feed_y + 2))
        page_y = top + (PAGE_LENGTH_ROW - 131) * height
        self.assertEqual(row(page_y), {silver}, "1 px silver at the top of the next page's first row")
        self.assertNotIn(silver, row(page_y + 1))
        self.close(run, main)
