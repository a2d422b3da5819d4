"""Matrix printing to raw CUPS queues, the "IMP" files printed at once, the
settings file ravizo.ini and the configuration panel."""
import time

from harness import APP_TITLE, OrvTestCase
from harness import cups

SETTINGS = r"C:\Orv\ravizo.ini"
JOB_NAME = "Impress\u00e3o orvPC"
SPOOLING = "Enviando dados para o spool ..."
GRAPHIC_ONLY = "Arquivo espec\u00edfico para impressoras gr\u00e1ficas."

# Panel1's controls by id.
CHK_LX300, CMB_MATRICIAL, CMB_GRAFICA, BIT_BTN1, CHK_LOGO = 303, 304, 306, 307, 310

# A report without control lines: its text is what the printer gets. An escape
# sequence, a form feed inside a line, a form-feed line, an accented letter and
# underscores.
REPORT = (b"\x1b@\x1bE RELATORIO DE CTRCS\x1bF\r\n"
          b"Emiss\xe3o: 01/02/2024   Cliente: ACME_TRANSPORTES\r\n"
          b"____ total ____\r\n"
          b"fim da pagina\x0c\r\n"
          b"\x0c\r\n"
          b"ultima linha")
REPORT_BYTES = REPORT + b"\r\n"


def settings_file(**keys):
    return "[default]\r\n" + "".join(f"{k}={v}\r\n" for k, v in keys.items())


class PrintingCase(OrvTestCase):
    """Two raw queues for the whole class; the first is the default printer."""

    @classmethod
    def setUpClass(cls):
        cls.matrix = cups.add_raw_queue("Matrix")
        cls.other = cups.add_raw_queue("Other")

    @classmethod
    def tearDownClass(cls):
        cls.matrix.remove()
        cls.other.remove()

    def setUp(self):
        super().setUp()
        self.wine.remove(SETTINGS)
        self.addCleanup(self.wine.remove, SETTINGS)
        for q in (self.matrix, self.other):
            q.capture.clear()
        self.known_jobs = {q.name: {j["job-id"] for j in cups.get_jobs(q.name)} for q in (self.matrix, self.other)}

    def start_program(self, *args):
        return self.start(*args, env={"PRINTER": self.matrix.name})

    def new_job_names(self, queue):
        def names():
            return [j.get("job-name") for j in cups.get_jobs(queue.name)
                    if j["job-id"] not in self.known_jobs[queue.name]]
        # The scheduler may answer for a job before it has all of the job's attributes.
        end = time.monotonic() + 10
        while None in names() and time.monotonic() < end:
            time.sleep(0.1)
        return names()

    def open_report(self, name, content=REPORT):
        run = self.start_program(self.input_file(name, content))
        main = run.main_window()
        self.poll(lambda: not run.windows(**{"class": "TfrmTempScreen"}) and run.editor(no_text=True)["line_count"] > 1)
        return run, main

    def control(self, main, id):
        return next(c for c in self.driver.call("children", hwnd=main["hwnd"])["children"] if c["id"] == id)

    def settings(self):
        lines = self.wine.read_file(SETTINGS).decode("cp1252").splitlines()
        return dict(line.split("=", 1) for line in lines if "=" in line)


class MatrixPrintTest(PrintingCase):
    def test_three_copies_are_three_raw_jobs_with_the_report_bytes(self):
        run, main = self.open_report("REL0001#0099ABC[1].orvweb")
        run.call("toolbar-press", "Matricial")
        dialog = run.call("print-dialog")
        self.assertEqual(dialog["owner"], main["hwnd"], "the print dialog belongs to the main window")
        self.assertEqual(dialog["printer"], self.matrix.name, "the dialog opens on the default printer")
        status = run.call("status")
        # Wine gives the simple text for any part index.
        self.assertTrue(status["simple"] and SPOOLING in (status["simple_text"], status["parts"][0]), status)
        run.call("print-dialog", copies=3, ok=True)
        jobs = self.matrix.capture.wait_jobs(3)
        self.assertEqual(jobs, [REPORT_BYTES] * 3)
        self.poll(lambda: len(self.new_job_names(self.matrix)) == 3)
        self.assertEqual(self.new_job_names(self.matrix), [JOB_NAME] * 3)
        self.poll(lambda: not run.call("status")["simple"], message="the status text is cleared")
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def test_cancelled_dialog_sends_nothing(self):
        run, main = self.open_report("REL0002#0099ABC[1].orvweb")
        run.call("toolbar-press", "Matricial")
        run.call("print-dialog", cancel=True)
        # A later print is the first job to arrive: the cancelled one sent nothing.
        run.call("toolbar-press", "Matricial")
        run.call("print-dialog", ok=True)
        self.assertEqual(self.matrix.capture.wait_jobs(1), [REPORT_BYTES])
        self.assertEqual(self.new_job_names(self.matrix), [JOB_NAME])
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def test_stored_printer_and_underscore_option_are_used(self):
        self.wine.write_file(SETTINGS, settings_file(matricial=self.other.name, lx300=1))
        run, main = self.open_report("REL0003#0099ABC[1].orvweb")
        self.assertTrue(run.call("checked", hwnd=self.control(main, CHK_LX300)["hwnd"])["checked"])
        run.call("toolbar-press", "Matricial")
        dialog = run.call("print-dialog", ok=True)
        self.assertEqual(dialog["printer"], self.other.name)
        self.assertEqual(self.other.capture.wait_jobs(1), [REPORT_BYTES.replace(b"_", b"-")])
        self.assertEqual(self.matrix.capture.jobs, [])
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def test_printer_removed_after_the_dialog_gets_a_clear_message(self):
        gone = cups.add_raw_queue("Gone")   # the session removes it if the test stops early
        run, main = self.open_report("REL0008#0099ABC[1].orvweb")
        run.call("toolbar-press", "Matricial")
        run.call("print-dialog", printer=gone.name)
        gone.remove()
        run.call("print-dialog", ok=True)
        # The spooler refuses the job at its end: it is not reported as sent.
        self.assertMessageBox(run, "Erro ao fechar impressora.", caption=APP_TITLE)
        self.poll(lambda: not run.call("status")["simple"], message="the status text is cleared")
        self.assertEqual(gone.capture.jobs, [])
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def test_portrait_reports_are_refused(self):
        for name in ("POR0004#0099ABC[1].orvweb", "po2relatorio.orvweb"):
            with self.subTest(name):
                run, main = self.open_report(name)
                run.call("toolbar-press", "Matricial")
                box = self.assertMessageBox(run, GRAPHIC_ONLY, caption="orvPC")
                self.assertEqual(box["owner"], main["hwnd"])
                self.poll(lambda: not run.call("status")["simple"], message="the status text is cleared")
                self.assertEqual([w for w in run.windows() if w["class"] == "#32770"], [], "no print dialog")
                run.close_window(main)
                self.assertEndsWithoutWindows(run)
        self.assertEqual(self.new_job_names(self.matrix), [])
        self.assertEqual(self.matrix.capture.jobs, [])


class DirectPrintTest(PrintingCase):
    # Control lines that a report would lose reach the printer here.
    IMP = b"\x11\r\n\x1b0linha um\r\n\x13\r\nlinha_dois\x0c\r\n"

    def test_imp_file_prints_unchanged_and_the_program_ends(self):
        run = self.start_program(self.input_file("IMPetiqueta[1].orvweb", self.IMP))
        dialog = run.call("print-dialog", ok=True)
        self.assertEqual(dialog["printer"], self.matrix.name)
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.matrix.capture.wait_jobs(1), [self.IMP])
        self.assertEqual(self.new_job_names(self.matrix), [JOB_NAME])

    def test_cancelled_imp_file_ends_without_a_job(self):
        run = self.start_program(self.input_file("IMPcancelado.orvweb", self.IMP))
        run.call("print-dialog", cancel=True)
        self.assertEndsWithoutWindows(run)
        self.assertEqual(self.new_job_names(self.matrix), [])
        self.assertEqual(self.matrix.capture.jobs, [])


class SettingsAndPanelTest(PrintingCase):
    def test_first_start_creates_the_settings_file(self):
        run, main = self.open_report("REL0005#0099ABC[1].orvweb")
        self.assertEqual(self.settings(), {"uselogo": "1"})
        self.assertTrue(run.call("checked", hwnd=self.control(main, CHK_LOGO)["hwnd"])["checked"])
        self.assertFalse(run.call("checked", hwnd=self.control(main, CHK_LX300)["hwnd"])["checked"])
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def test_refused_settings_write_is_reported_and_the_run_goes_on(self):
        # A folder in the file's place: the system refuses every write.
        self.wine.write_file(SETTINGS + r"\x", b"")
        run = self.start_program(self.input_file("REL0006#0099ABC[1].orvweb", REPORT))
        self.assertMessageBox(run, "Unable to write to " + SETTINGS + ".", caption=APP_TITLE)
        main = run.main_window()
        run.close_window(main)
        self.assertEndsWithoutWindows(run)

    def test_panel_lists_printers_and_saves_the_chosen_ones(self):
        self.wine.write_file(SETTINGS, settings_file(uselogo=0, matricial=self.other.name, grafica="Removida"))
        run, main = self.open_report("REL0007#0099ABC[1].orvweb")
        matrix = self.control(main, CMB_MATRICIAL)
        graphic = self.control(main, CMB_GRAFICA)

        def config_button():
            return next(b for b in run.call("toolbar")["buttons"] if b["text"] == "&Configurar ...")

        self.assertFalse(matrix["visible"], "the panel is hidden at start")
        run.call("toolbar-press", "Configurar ...")
        self.poll(lambda: self.control(main, CMB_MATRICIAL)["visible"])
        self.assertTrue(config_button()["checked"])
        listed = run.call("combo", hwnd=matrix["hwnd"])
        self.assertIn(self.matrix.name, listed["items"])
        self.assertEqual(listed["items"][listed["selected"]], self.other.name)
        shown = run.call("combo", hwnd=graphic["hwnd"])
        self.assertEqual((shown["items"], shown["selected"]), (listed["items"], -1),
                         "a printer that no longer exists leaves the list without selection")

        # Closing with the tool bar keeps the file as it was.
        before = self.wine.read_file(SETTINGS)
        run.call("combo-select", self.matrix.name, hwnd=matrix["hwnd"])
        run.call("toolbar-press", "Configurar ...")
        self.poll(lambda: not self.control(main, CMB_MATRICIAL)["visible"])
        self.assertFalse(config_button()["checked"])
        self.assertEqual(self.wine.read_file(SETTINGS), before)

        # The check boxes write at once.
        run.call("click", hwnd=self.control(main, CHK_LX300)["hwnd"])
        self.poll(lambda: self.settings().get("lx300") == "1")

        run.call("toolbar-press", "Configurar ...")
        self.poll(lambda: self.control(main, CMB_MATRICIAL)["visible"])
        self.assertEqual(run.call("combo", hwnd=matrix["hwnd"])["items"][listed["selected"]], self.other.name)
        self.assertEqual(run.call("combo", hwnd=matrix["hwnd"])["selected"], listed["selected"])
        run.call("combo-select", self.matrix.name, hwnd=matrix["hwnd"])
        run.call("combo-select", self.other.name, hwnd=graphic["hwnd"])
        run.call("click", hwnd=self.control(main, BIT_BTN1)["hwnd"])
        self.poll(lambda: not self.control(main, CMB_MATRICIAL)["visible"])
        self.assertFalse(config_button()["checked"])
        self.assertEqual(self.settings(), {"uselogo": "0", "matricial": self.matrix.name, "grafica": self.other.name,
                                           "lx300": "1"})
        run.close_window(main)
        self.assertEndsWithoutWindows(run)
