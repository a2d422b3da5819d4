// `exportPdf`, the viewer's "PDF" button (ToolButton12): the report on screen
// becomes <transferDir>\<base>.pdf and the shell opens it.
//
// Wiring in the Win32 layer: TfrmEdit implements PdfExportView (the busy
// state and the progress text), passes its Files, Shell and Ui ports and a
// PdfFiles on the wide file APIs, and calls exportPdf from the button's
// handler ToolButton12Click; its OrvError is shown at the one boundary.
// The progress call is also where the window lets its pending messages
// through; while the view is busy the window must ignore its own commands
// (a second export, opening or dropping a report) and closing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/report_profile.h"
#include "core/pdf/pdf_files.h"
#include "core/pdf/pdf_progress.h"
#include "core/pdf/pdf_writer.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/ui.h"

namespace orv::pdf {

/// What the export needs of the viewer window.
class PdfExportView : public PdfProgress {
 public:
  /// Hourglass on the text area and the toolbar, ToolButton12 shown pressed,
  /// the status bar switched to its simple panel.
  virtual void beginBusy() = 0;
  /// Undoes beginBusy(). Called exactly once after it, on every way out,
  /// errors included; must not throw.
  virtual void endBusy() noexcept = 0;
};

/// Holds the view busy for its lifetime.
class BusyState {
 public:
  explicit BusyState(PdfExportView& view) : view_(view) { view_.beginBusy(); }
  ~BusyState() { view_.endBusy(); }
  BusyState(const BusyState&) = delete;
  BusyState& operator=(const BusyState&) = delete;

 private:
  PdfExportView& view_;
};

struct PdfExportContext {
  platform::Files& files;
  platform::Shell& shell;
  platform::Ui& ui;
  PdfFiles& pdfFiles;
  PdfExportView& view;
  std::string exePath;  ///< full path of the running executable
  /// The local time written as the document's creation date.
  std::function<PdfDateTime()> localTime = localPdfDateTime;
  MonotonicClock clock = steadyClock();

  static PdfDateTime localPdfDateTime();
};

/// The export's base name: the input's file name, ASCII letters lower-cased,
/// then every "csv", ".orvweb", "[1]" .. "[9]" removed in that order, with
/// spaces and control characters trimmed after each removal.
std::string pdfBaseName(std::string_view inputPath);
/// 7; 6 with DC1 or DC3; 5 with DC4, which wins.
int pdfTextSizeFor(const ReportProfile& profile);
/// The logo's file name without its last four characters (dot and extension).
std::string pdfLogoName(std::string_view logoPath);
/// <programDir>images\boleto\<logoName lower-cased>.jpg with a logo, the
/// placeholder <programDir>images\boleto\temp.jpg without one.
std::string pdfImagePath(std::string_view programDir, std::string_view logoName, bool showLogo);

/// The command. `mmo` is the report text; `chkLogo` the logo setting. The
/// copy <transferDir>\<base>.txt is removed and the busy state undone on
/// every way out. The PDF is opened with the shell's "open" also when it was
/// in use (the file of that name is opened); after an error (OrvError, to be
/// shown by the caller) it is not, and no partial PDF is left behind.
void exportPdf(const ReportProfile& profile, bool chkLogo, const std::vector<std::string_view>& mmo,
               PdfExportContext& ctx);

}  // namespace orv::pdf
