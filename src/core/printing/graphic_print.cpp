/*
 * Prints the report on a page printer by running the same layout twice. The first pass, into
 * BarcodeCheck, encodes every barcode that will be drawn before any job exists. The second pass,
 * into JobSink, turns each DrawOp into canvas calls through applyDrawOp, and turns each NewPage
 * into a new sheet plus a progress message. FilePrint2CmdExecute selects the stored printer, asks
 * for the page range, sets the orientation and font size, and then calls printreportnow once per
 * copy. Busy keeps the view busy for the whole copy loop.
 */
#include "core/printing/graphic_print.h"

#include <algorithm>
#include <climits>

#include "core/barcode/code128.h"
#include "core/base/errors.h"
#include "core/printing/code128_canvas.h"
#include "core/printing/logo_bitmap.h"
#include "core/printing/mm_to_pixel.h"
#include "core/printing/print_settings.h"
#include "core/printing/printer_choice.h"

namespace orv {

namespace {

// A dry run of the layout: every barcode that will be drawn is encoded once,
// so a text that cannot be encoded ends the command before a job begins.
class BarcodeCheck final : public DrawSink {
 public:
  // encodeCode128C throws on a text it cannot encode, and the exception leaves the dry run. All
  // other operations are ignored, so their positions do not matter here.
  void draw(const DrawOp& op) override {
    if (op.kind == DrawOp::Kind::Barcode) encodeCode128C(op.text);
  }
};

class JobSink final : public DrawSink {
 public:
  JobSink(platform::PageJob& job, platform::Printers& printers, const LogoImage& logo, GraphicPrintView& view,
          std::string device, int copy, int copies)
      : job_(job),
        printers_(printers),
        logo_(logo),
        view_(view),
        device_(std::move(device)),
        copy_(copy),
        copies_(copies) {}

  // NewPage belongs to the job rather than the canvas. The job opens the next sheet, and op.x, the
  // report page just begun, goes into the progress text. A failing newPage throws with the device
  // name.
  void draw(const DrawOp& op) override {
    if (op.kind == DrawOp::Kind::NewPage) {
      if (!job_.newPage()) throw OrvError(kGraphicPageFailed + device_);
      view_.progress(graphicProgressText(copy_, copies_, op.x));
      return;
    }
    applyDrawOp(job_.canvas(), printers_, op, logo_.bitmap, scratch_);
  }

 private:
  platform::PageJob& job_;
  platform::Printers& printers_;
  const LogoImage& logo_;
  GraphicPrintView& view_;
  std::string device_;
  int copy_, copies_;
  // Reused by every Text operation to build the indented line without a new string each time.
  std::string scratch_;
};

// endBusy runs on every way out of FilePrint2CmdExecute, a thrown OrvError included.
class Busy {
 public:
  explicit Busy(GraphicPrintView& view) : view_(view) { view_.beginBusy(); }
  ~Busy() { view_.endBusy(); }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  GraphicPrintView& view_;
};

}  // namespace

std::string graphicProgressText(int copy, int copies, int page) {
  std::string text = "Imprimindo ";
  if (copies > 1) text += "c\xF3pia " + std::to_string(copy) + " de " + std::to_string(copies) + ", ";
  return text + "p\xE1gina " + std::to_string(page);
}

void applyDrawOp(platform::Canvas& canvas, platform::Printers& printers, const DrawOp& op,
                 const platform::DeviceIndependentBitmap& logo, std::string& scratch) {
  switch (op.kind) {
    case DrawOp::Kind::Font: canvas.setFont(std::string(op.text), op.x, op.y != 0); break;
    case DrawOp::Kind::Text:
      // The indent spaces are put before the text; for example, indent 4 and "ABC" draw "    ABC"
      // with its cell's top left at (x, y).
      scratch.assign(static_cast<std::size_t>(op.indent), ' ');
      scratch.append(op.text);
      canvas.textOut(op.x, op.y, scratch);
      break;
    case DrawOp::Kind::Pen: canvas.setPenColor(platform::kBlack); break;
    case DrawOp::Kind::Line:
      canvas.moveTo(op.x, op.y);
      canvas.lineTo(op.x2, op.y2);
      break;
    case DrawOp::Kind::Logo:
      // A device that refuses the bitmap leaves the band empty; the text is
      // still worth printing.
      if (op.x2 > 0 && op.y2 > 0) canvas.stretchBitmap(op.x, op.y, op.x2, op.y2, logo);
      break;
    case DrawOp::Kind::Barcode: {
      i128c(canvas, printers, op.x, op.y, op.text);
      break;
    }
    // Nothing is drawn here; only JobSink acts on NewPage.
    case DrawOp::Kind::NewPage: break;
  }
}

void printreportnow(const ReportProfile& profile, bool chkLogo, const std::vector<std::string_view>& mmo,
                    GraphicPrintContext& ctx, LogoImage& Image2, int fromPage, int toPage, int copy, int copies) {
  const platform::PageMetrics metrics = ctx.printers.pageMetrics();
  GraphicLayoutInput input;
  input.kind = graphicKindOf(profile.inputPath);
  input.metrics = metrics;
  input.fromPage = fromPage;
  input.toPage = toPage;
  // Example: size 10 at 96 screen pixels per inch is 7.5 points, which rounds to 8. At 600 printer
  // pixels per inch, 8 * 600 / 72 = 66.67, which rounds to 67 pixels.
  input.cellHeight = graphicCellHeight(profile.printFontSize, ctx.screenPixelsPerInch, metrics.logPixelsY);
  // The logo is loaded before the layout is known, so a broken one stops
  // portrait reports too.
  input.logoEnabled = profile.logoAvailable && chkLogo;
  if (input.logoEnabled) {
    Image2.bitmap = loadLogoBitmap(ctx.files, profile.logoPath);
    // Image2 keeps the bitmap and its 10 mm drawing size for JobSink, and the layout only receives
    // the size.
    const LogoSize size = graphicLogoSize(Image2.bitmap.width, Image2.bitmap.height, metrics);
    Image2.width = size.width;
    Image2.height = size.height;
    input.logoWidth = size.width;
    input.logoHeight = size.height;
  }
  BarcodeCheck check;
  // heightOfA and blockWidth are still 0 here. Which barcodes fall inside the page range does not
  // depend on them, because only line counts decide the pages.
  layoutGraphicReport(mmo, profile, input, check);

  const std::string device = ctx.printers.deviceName();
  // From here on, any throw destroys this job before it has ended.
  auto job = ctx.printers.beginPageJob(kGraphicJobTitle);
  if (!job) throw OrvError(kGraphicCannotStart + device);
  platform::Canvas& canvas = job->canvas();
  // The font must be set before measuring, because "A" and the block sample are measured in it and
  // feed the second layout.
  canvas.setFont(kGraphicFontName, input.cellHeight, profile.flagDC4);
  input.heightOfA = canvas.textHeight("A");
  input.blockWidth = canvas.textWidth(blockWidthSample(longestLine(mmo)));

  // The layout emits NewPage only for pages after the first, so the first page's progress is shown
  // here. A fromPage of 0 or less shows page 1.
  ctx.view.progress(graphicProgressText(copy, copies, std::max(fromPage, 1)));
  JobSink sink(*job, ctx.printers, Image2, ctx.view, device, copy, copies);
  layoutGraphicReport(mmo, profile, input, sink);
  // Should anything above throw, the job is destroyed unended, which aborts
  // it: no half job stays with the spooler.
  if (!job->end()) throw OrvError(kGraphicEndFailed + device);
}

void FilePrint2CmdExecute(ReportProfile& profile, bool chkLogo, const std::vector<std::string_view>& mmo,
                          GraphicPrintContext& ctx, LogoImage& Image2) {
  selectStoredPrinter(ctx.printers, readSetting(ctx.settings, kKeyGraphicPrinter));
  ctx.printers.setOrientation(platform::Orientation::Landscape);

  // The dialog counts pages in 16 bits.
  const int total = std::min(totalpages(mmo, profile), 65535);
  platform::PrintDialogRequest request;
  request.pageRange = true;
  request.minPage = 1;
  request.maxPage = total;
  request.fromPage = 1;
  request.toPage = total;
  const platform::PrintDialogResult answer = ctx.printers.printDialog(request);
  if (!answer.confirmed) return;
  // "All pages" runs to the report's end, even past the estimate.
  const int fromPage = answer.allPages ? 1 : answer.fromPage;
  const int toPage = answer.allPages ? INT_MAX : answer.toPage;

  // Landscape is set again after the dialog, and then switched to portrait for the POR, PO2 and
  // PO3 kinds.
  ctx.printers.setOrientation(platform::Orientation::Landscape);
  const GraphicKind kind = graphicKindOf(profile.inputPath);
  if (kind != GraphicKind::Landscape) ctx.printers.setOrientation(platform::Orientation::Portrait);
  // The size is written into the profile because printreportnow derives the cell height from
  // profile.printFontSize.
  profile.printFontSize = graphicFontSize(kind, profile);

  // The dialog's count, at least 1, is read and the printer is set to 1 copy, so copies come only
  // from this loop, one job each.
  const int copies = std::max(ctx.printers.copies(), 1);
  ctx.printers.setCopies(1);
  Busy busy(ctx.view);
  // A throw during any copy leaves the loop, and later copies are not printed.
  for (int copy = 1; copy <= copies; ++copy)
    printreportnow(profile, chkLogo, mmo, ctx, Image2, fromPage, toPage, copy, copies);
}

}  // namespace orv
