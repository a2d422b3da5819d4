/*
 * Carries out the label window's work in three calls. DescompactaArquivo prepares "barcode" in the
 * program folder, printLabel turns that result into printing, and labelFormClose removes the file
 * afterwards. printLabel reads the file and takes copies and collation from the print dialog, or
 * uses one collated copy for "BAR$" names. It then drives walkLabels with a sink that advances the
 * view on each line and sends each label through PrintMe, followed by the view's pause. PrintMe
 * writes one RAW document of one page to the current printer.
 */
#include "core/documents/label_print.h"

#include "core/base/errors.h"
#include "core/base/text.h"
#include "core/base/texts.h"
#include "core/documents/label_jobs.h"
#include "core/printing/print_settings.h"
#include "core/printing/printer_choice.h"

namespace orv {

Decompression DescompactaArquivo(const std::string& fileName, LabelPorts& ports) {
  const std::string barcode = ports.programDir + kLabelFile;
  const std::string compressed = ports.programDir + kLabelCompressedFile;
  // Both files go first so that a "barcode" present after the tool runs can only be its output. If
  // the old one could not be removed, leftOver makes the result Failed instead of printing stale
  // labels.
  ports.removal.ForceDeleteFile(barcode);
  ports.removal.ForceDeleteFile(compressed);
  // A "barcode" that would not go holds the labels of an earlier run.
  const bool leftOver = ports.files.fileExists(barcode);
  ports.files.copyFile(fileName, compressed);
  // A false result is taken to mean that gzip could not be started; a tool that starts but
  // produces nothing is caught by the check below.
  if (!ports.processes.runAndWait(kGzipCommandLine, ports.programDir)) {
    ports.ui.messageBox(kGzipCannotStart, kToolErrorCaption, platform::MsgIcon::Warning, platform::MsgButtons::Ok,
                        platform::MsgOwner::MainWindow);
    return Decompression::ToolNotStarted;
  }
  // The tool's exit code says little across gzip builds; its output is what counts.
  return !leftOver && ports.files.fileExists(barcode) ? Decompression::Done : Decompression::Failed;
}

bool isDirectLabelName(std::string_view fileName) { return asciiUpper(fileName.substr(0, 4)) == "BAR$"; }

void PrintMe(platform::Printers& printers, platform::Spooler& spooler, std::string_view data,
             const std::string& documentName) {
  if (!spooler.openPrinter(printers.deviceName())) return;
  // Each failure undoes only the calls already made: a failed startDoc closes the printer, and a
  // failed startPage ends the document and then closes the printer.
  if (!spooler.startDoc(documentName, "RAW")) {
    spooler.closePrinter();
    return;
  }
  if (!spooler.startPage()) {
    spooler.endDoc();
    spooler.closePrinter();
    return;
  }
  // The write's result is not examined; the page and the document are ended either way.
  spooler.write(data);
  spooler.endPage();
  spooler.endDoc();
  spooler.closePrinter();
}

void printLabel(const std::string& fileName, Decompression decompression, LabelPorts& ports, LabelRunView& view) {
  // This case's message was already shown during decompression, so the run ends without a second
  // one.
  if (decompression == Decompression::ToolNotStarted) throw SilentAbort();
  if (decompression == Decompression::Failed) throw OrvError(kLabelsNotDecompressed);
  const auto bytes = ports.files.readAll(ports.programDir + kLabelFile);
  // The lines are views into the bytes held by `bytes`, which stays alive until the function
  // returns.
  const auto lines = labelFileLines(*bytes);

  // The printer's own copy count is set to one, because copies are made by walkLabels sending each
  // job again.
  ports.printers.setCopies(1);
  int copies = 1;
  bool collate = true;
  if (!isDirectLabelName(fileNamePart(fileName))) {
    // The printer last stored for labels is preselected before the dialog opens.
    selectStoredPrinter(ports.printers, readSetting(ports.settings, kKeyLabelPrinter));
    platform::PrintDialogRequest request;
    request.collate = true;
    const platform::PrintDialogResult chosen = ports.printers.printDialog(request);
    // On cancel nothing is stored and no progress is set.
    if (!chosen.confirmed) return;
    writeSetting(ports.settings, kKeyLabelPrinter, ports.printers.deviceName());
    copies = chosen.copies;
    collate = chosen.collate;
  }

  struct Sender : LabelSink {
    LabelPorts& ports;
    LabelRunView& view;
    Sender(LabelPorts& p, LabelRunView& v) : ports(p), view(v) {}
    void line() override { view.step(); }
    void job(const std::string& documentName, std::string_view data) override {
      PrintMe(ports.printers, ports.spooler, data, documentName);
      view.pause();
    }
  } sender(ports, view);
  // For example, 200 lines and 3 copies give a maximum of 600.
  view.setProgressMax(labelProgressMax(lines.size(), copies));
  walkLabels(lines, copies, collate, sender);
}

void labelFormClose(LabelPorts& ports) { ports.removal.ForceDeleteFile(ports.programDir + kLabelFile); }

}  // namespace orv
