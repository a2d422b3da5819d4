#include "core/documents/pdf_print.h"

#include "core/base/errors.h"
#include "core/base/texts.h"
#include "core/printing/print_settings.h"
#include "core/printing/printer_choice.h"

namespace orv {

std::string pdfCopyPath(const std::string& fileName) { return fileName + ".pdf"; }

std::string p2pCommandLine(const std::string& copyPath, const std::string& printerName) {
  return "P2P.exe \"" + copyPath + "\" \"" + printerName + "\"";
}

namespace {

// The name as the printer list has it, which is what the tool looks for.
std::string currentPrinterName(platform::Printers& printers) {
  const auto names = printers.list();
  const int index = printers.currentIndex();
  if (index >= 0 && static_cast<std::size_t>(index) < names.size()) return names[static_cast<std::size_t>(index)];
  return printers.deviceName();
}

}  // namespace

void printPdfDocument(const std::string& fileName, PdfPrintPorts& ports) {
  selectStoredPrinter(ports.printers, readSetting(ports.settings, kKeyGraphicPrinter));
  const std::string copy = pdfCopyPath(fileName);
  ports.removal.ForceDeleteFile(copy);
  // Without the copy the tool would be handed a file that is not there and print nothing, unseen.
  if (!ports.files.copyFile(fileName, copy)) throw OrvError(copyFailedMessage(copy));
  const std::string commandLine = p2pCommandLine(copy, currentPrinterName(ports.printers));
  if (!ports.processes.runAndWait(commandLine, ports.programDir)) {
    ports.ui.messageBox(kP2PCannotStart, kToolErrorCaption, platform::MsgIcon::Warning, platform::MsgButtons::Ok,
                        platform::MsgOwner::MainWindow);
    return;
  }
  ports.files.deleteFile(copy);
}

}  // namespace orv
