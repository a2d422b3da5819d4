// Graphic page printing (`FilePrint2CmdExecute`, the command "Imprimir"): the
// report drawn in Courier New on the printer stored under "grafica", with the
// company logo, the rule and the barcodes, one page job per copy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/report_profile.h"
#include "core/printing/graphic_layout.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/printers.h"
#include "platform/settings.h"

namespace orv {

/// The viewer while copies are spooled.
class GraphicPrintView {
 public:
  virtual ~GraphicPrintView() = default;
  /// The window's own commands, drops and closing wait until endBusy().
  virtual void beginBusy() = 0;
  /// Called once after beginBusy(), on every way out; must not throw.
  virtual void endBusy() noexcept = 0;
  /// The page being drawn, for the status bar; pending window messages are
  /// let through here.
  virtual void progress(const std::string& text) = 0;
};

struct GraphicPrintContext {
  platform::Printers& printers;
  platform::Settings& settings;
  platform::Files& files;
  GraphicPrintView& view;
  int screenPixelsPerInch = 96;  ///< LOGPIXELSY of the screen
};

/// `Image2`: the last loaded logo and its drawing size.
struct LogoImage {
  platform::DeviceIndependentBitmap bitmap;
  int width = 0, height = 0;
};

inline constexpr const char* kGraphicCannotStart = "N\xE3o foi poss\xEDvel iniciar a impress\xE3o em ";
inline constexpr const char* kGraphicPageFailed = "Erro ao mandar a p\xE1gina para a impressora ";
inline constexpr const char* kGraphicEndFailed = "Erro ao finalizar a impress\xE3o em ";

/// "Imprimindo página 3" or, with more copies, "Imprimindo cópia 2 de 3, página 3".
std::string graphicProgressText(int copy, int copies, int page);

/// The command. A cancelled dialog prints nothing. The logo and every barcode
/// that will be drawn are checked before a job begins; a failure then, or of
/// the printer while a copy is drawn, throws OrvError with the user's text,
/// the open job is aborted and no further copy is printed.
void FilePrint2CmdExecute(ReportProfile& profile, bool chkLogo, const std::vector<std::string_view>& mmo,
                          GraphicPrintContext& ctx, LogoImage& Image2);

/// One copy as one page job titled "Impressao orvPC", pages `fromPage` to
/// `toPage` of the report.
void printreportnow(const ReportProfile& profile, bool chkLogo, const std::vector<std::string_view>& mmo,
                    GraphicPrintContext& ctx, LogoImage& Image2, int fromPage, int toPage, int copy = 1,
                    int copies = 1);

/// Draws one operation on the canvas (NewPage is the job's, not the canvas's).
void applyDrawOp(platform::Canvas& canvas, platform::Printers& printers, const DrawOp& op,
                 const platform::DeviceIndependentBitmap& logo, std::string& scratch);

}  // namespace orv
