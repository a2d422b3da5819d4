/*
 * Sends the report to the stored matrix printer as raw bytes. matrixBytes joins the lines with CR
 * LF and can turn underscores into hyphens, and sendCopy spools each copy as a separate RAW job.
 * printMatrix refuses portrait kinds with a message, shows the print dialog, and then repeats
 * sendCopy for the dialog's copy count. StatusText shows a status line for the whole call and
 * clears it on every exit, throws included.
 */
#include "core/printing/matrix_print.h"

#include <algorithm>

#include "core/base/errors.h"
#include "core/base/names.h"
#include "core/printing/print_settings.h"
#include "core/printing/printer_choice.h"
#include "core/viewer/report_loader.h"

namespace orv {

namespace {

class StatusText {
 public:
  // Only a reference to the caller's function is kept, so that function must outlive this object.
  // An empty function is skipped in both places.
  StatusText(const std::function<void(const std::string&)>& set, const std::string& text) : set_(set) {
    if (set_) set_(text);
  }
  ~StatusText() {
    if (set_) set_("");
  }
  StatusText(const StatusText&) = delete;
  StatusText& operator=(const StatusText&) = delete;

 private:
  const std::function<void(const std::string&)>& set_;
};

// One copy is one job. Whatever was opened is ended and closed before an
// error is raised, so the spooler never keeps a half-written job.
void sendCopy(platform::Spooler& spooler, const std::string& device, std::string_view bytes) {
  // Each later failure undoes exactly the steps already taken, in reverse order.
  if (!spooler.openPrinter(device)) throw OrvError(kCannotOpenPrinter);
  if (!spooler.startDoc(kMatrixJobName, "RAW")) {
    spooler.closePrinter();
    throw OrvError(kSendFailed);
  }
  if (!spooler.startPage()) {
    spooler.endDoc();
    spooler.closePrinter();
    throw OrvError(kSendFailed);
  }
  if (!spooler.write(bytes)) {
    spooler.endPage();
    spooler.endDoc();
    spooler.closePrinter();
    throw OrvError(kSendFailed);
  }
  // All three run whatever the first ones answer; a job that did not end
  // cleanly may not reach the printer, so it is not reported as sent.
  bool pageEnded = spooler.endPage();
  bool docEnded = spooler.endDoc();
  bool closed = spooler.closePrinter();
  if (!pageEnded || !docEnded || !closed) throw OrvError(kCloseFailed);
}

}  // namespace

std::string matrixBytes(const std::vector<std::string_view>& report, bool noUnderscore) {
  std::size_t size = 0;
  // Each line takes 2 more bytes for CR LF; for example, lines of 3 and 5 bytes reserve 12.
  for (auto line : report) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (auto line : report) {
    bytes.append(line);
    bytes.append("\r\n");
  }
  // The replacement runs over the joined bytes, and CR LF contain no underscore.
  if (noUnderscore) std::replace(bytes.begin(), bytes.end(), '_', '-');
  return bytes;
}

void printMatrix(const std::string& inputPath, const std::vector<std::string_view>& report, bool noUnderscore,
                 MatrixPrintPorts& ports) {
  StatusText status(ports.setStatus, kSpoolingStatus);
  selectStoredPrinter(ports.printers, readSetting(ports.settings, kKeyMatrixPrinter));
  if (isPortraitKind(inputPath)) {
    ports.ui.messageBox(kGraphicOnlyMessage, kMatrixCaption, platform::MsgIcon::Error, platform::MsgButtons::Ok,
                        platform::MsgOwner::MainWindow);
    return;
  }
  ports.printers.setOrientation(platform::Orientation::Landscape);
  // The printer's copies are set to 1 before the dialog, and the count read after it drives the
  // loop. A count of 0 or less sends nothing.
  ports.printers.setCopies(1);
  if (!ports.printers.printDialog(platform::PrintDialogRequest{}).confirmed) return;
  int copies = ports.printers.copies();
  std::string bytes = matrixBytes(report, noUnderscore);
  // The device name is read again for each copy. A throw from sendCopy stops the remaining copies.
  for (int copy = 0; copy < copies; ++copy) sendCopy(ports.spooler, ports.printers.deviceName(), bytes);
}

void printFileNow(const std::string& path, platform::Files& files, bool noUnderscore, MatrixPrintPorts& ports) {
  LoadedReport text = LoadRawBytes(files.readAll(path));
  printMatrix(path, text.report, noUnderscore, ports);
}

}  // namespace orv
