// Matrix printing (`FilePrint`, the command "&Matricial"): the report text
// goes raw to the dot-matrix printer, one spooler job per copy, with the
// control bytes the web system put into it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/texts.h"
#include "platform/files.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace orv {

inline constexpr const char* kMatrixJobName = "Impress\xE3o orvPC";
inline constexpr const char* kSpoolingStatus = "Enviando dados para o spool ...";
inline constexpr const char* kGraphicOnlyMessage =
    "Arquivo espec\xED"
    "fico para impressoras gr\xE1"
    "ficas.";
inline constexpr const char* kMatrixCaption = kViewerCaption;
inline constexpr const char* kCannotOpenPrinter = "N\xE3o foi poss\xEDvel abrir a impressora.";
inline constexpr const char* kSendFailed = "Erro ao mandar dados para impressora.";
inline constexpr const char* kCloseFailed = "Erro ao fechar impressora.";

struct MatrixPrintPorts {
  platform::Printers& printers;
  platform::Spooler& spooler;
  platform::Settings& settings;
  platform::Ui& ui;
  /// The viewer's status text; "" clears it.
  std::function<void(const std::string&)> setStatus;
};

/// The bytes of one copy: every line followed by CR LF, nothing before or
/// after. With `noUnderscore` (the box `chkLX300`) every "_" becomes "-".
std::string matrixBytes(const std::vector<std::string_view>& report, bool noUnderscore);

/// `printMatrix` (the window's `FilePrint`, the command "&Matricial"):
/// sends `report` (the text of `mmo`) to the printer stored under "matricial".
/// Portrait reports ("POR", "PO2", "PO3") are refused with a message box;
/// a cancelled dialog sends nothing. Throws OrvError with the user's text when
/// the spooler fails; no job is left open and no further copy is sent. The
/// status text is cleared on every way out.
void printMatrix(const std::string& inputPath, const std::vector<std::string_view>& report, bool noUnderscore,
                 MatrixPrintPorts& ports);

/// The direct-print branch ("IMP"): the file's lines as they are, control
/// bytes included, through `printMatrix`.
void printFileNow(const std::string& path, platform::Files& files, bool noUnderscore, MatrixPrintPorts& ports);

}  // namespace orv
