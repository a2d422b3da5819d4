// The PDF-printing window's run (`TfrmPDFPrint`): the document handed to
// P2P.exe for the graphic printer stored under "grafica", no dialog.
#pragma once

#include <string>

#include "platform/file_removal.h"
#include "platform/files.h"
#include "platform/printers.h"
#include "platform/processes.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace orv {

inline constexpr const char* kP2PCannotStart = "N\xE3o foi poss\xEDvel executar PDFtoPrinter";

struct PdfPrintPorts {
  platform::Files& files;
  platform::FileRemoval& removal;
  platform::Processes& processes;
  platform::Printers& printers;
  platform::Settings& settings;
  platform::Ui& ui;
  std::string programDir;  ///< the executable's folder, with its trailing backslash
};

/// The copy the tool prints: the input's path with ".pdf" appended, since the
/// tool goes by the extension.
std::string pdfCopyPath(const std::string& fileName);

/// P2P.exe "<copy>" "<printer>", nothing escaped.
std::string p2pCommandLine(const std::string& copyPath, const std::string& printerName);

/// `printLabel` of the PDF-printing window: the copy made (replacing an
/// earlier one), the tool run in the program folder and waited for, the copy
/// removed; the input stays. Shows "Não foi possível executar PDFtoPrinter"
/// when the tool cannot be started (the copy then stays). Throws OrvError when
/// the copy cannot be made; the tool is not started then.
void printPdfDocument(const std::string& fileName, PdfPrintPorts& ports);

}  // namespace orv
