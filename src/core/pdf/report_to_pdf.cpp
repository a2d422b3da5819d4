#include "core/pdf/report_to_pdf.h"

#include <algorithm>
#include <deque>

#include "core/base/text.h"
#include "core/base/texts.h"
#include "core/pdf/code128_pdf.h"
#include "core/pdf/pdf_number_format.h"

namespace orv::pdf {

namespace {

constexpr char kFormFeed = '\f';
constexpr char kBarcodeByte = 0x10;
constexpr double kLeftMargin = 42;

// Lines of a byte source, ending at CR, LF or CR LF; a break at the very end
// ends the last line and adds none.
class LineReader {
 public:
  explicit LineReader(ByteSource& source) : source_(source) {}

  bool next(std::string& line) {
    for (;;) {
      // Bytes already searched are not searched again, so a line longer
      // than a block costs no more than a short one per byte.
      size_t q = std::max(pos_, scanned_);
      while (q < buffer_.size() && buffer_[q] != '\n' && buffer_[q] != '\r') ++q;
      scanned_ = q;
      if (q < buffer_.size()) {
        if (buffer_[q] == '\r' && q + 1 == buffer_.size() && !eof_) {
          fill();  // is the CR followed by an LF in the next block?
          continue;
        }
        line.assign(buffer_, pos_, q - pos_);
        pos_ = q + (buffer_[q] == '\r' && q + 1 < buffer_.size() && buffer_[q + 1] == '\n' ? 2 : 1);
        return true;
      }
      if (eof_) {
        if (pos_ == buffer_.size()) return false;
        line.assign(buffer_, pos_, std::string::npos);
        pos_ = buffer_.size();
        return true;
      }
      fill();
    }
  }

 private:
  void fill() {
    buffer_.erase(0, pos_);
    scanned_ = scanned_ > pos_ ? scanned_ - pos_ : 0;
    pos_ = 0;
    // Read into a block of our own: growing the line buffer by a whole block
    // for every read would cost a block per read even when a source hands
    // out a few bytes at a time.
    const size_t n = source_.read(block_.data(), block_.size());
    buffer_.append(block_.data(), n);
    if (n == 0) eof_ = true;
  }

  static constexpr size_t kBlock = 64 * 1024;
  ByteSource& source_;
  std::vector<char> block_ = std::vector<char>(kBlock);
  std::string buffer_;
  size_t pos_ = 0;
  size_t scanned_ = 0;
  bool eof_ = false;
};

bool hasFormFeed(std::string_view line) { return line.find(kFormFeed) != std::string_view::npos; }

// Everything a page needs besides its lines.
struct PageDecor {
  PdfWriter& pdf;
  const PdfLayout& layout;
  double contentWidth;
  const std::map<int, std::string>& pageBarcodes;

  void prologue() {
    pdf.pdfWriteLine("2 J");
    pdf.pdfWriteLine("0.57 w");
    pdf.pdfWriteLine("BT /F1 8.00 Tf ET");

    auto found = pageBarcodes.find(pdf.pageCount());
    const std::string_view barcode = found == pageBarcodes.end() ? std::string_view{} : trimControls(found->second);
    if (!barcode.empty()) {
      const double n = static_cast<double>(barcode.size());
      const double r = mmToPt(0.13);
      const double room = r * 22 * n;
      pdfBarcode128(pdf, barcode, 10, false, ptToMm(kLeftMargin + contentWidth - room), 6, 0.13);
      const double textRoom = n * layout.barcodeCharWidth;
      pdf.pdfText(barcode, true, TextRotation::None,
                  ptToMm(kLeftMargin + contentWidth - (room - textRoom) / 2 - textRoom), 18);
    }

    if (pdf.setup().showLogo) {
      const JpegInfo& image = pdf.image();
      const double w = 25.0 * image.width / image.height;
      std::string line = "q ";
      appendFixed(line, w, 2, 2);
      line += " 0 0 ";
      appendFixed(line, 25, 2, 2);
      line += "  ";
      appendFixed(line, (contentWidth - w) / 2 + kLeftMargin, 2, 2);
      line += " 550 cm /I1 Do Q";
      pdf.pdfWriteLine(line);
      pdf.pdfWriteLine("0 0 0 RG");
      line = "42.00 542 m ";
      appendFixed(line, kLeftMargin + contentWidth, 2, 2);
      line += " 542 l S";
      pdf.pdfWriteLine(line);
    }

    pdf.pdfWriteLine("BT");
    pdf.pdfWriteLine("/F1 " + std::to_string(layout.pdfTextSize) + ".2 Tf");
    pdf.pdfWriteLine("1 0 0 1 42 " + std::to_string(pdf.setup().pageHeight - 52) + " Tm");
    pdf.pdfWriteLine(std::to_string(layout.leading) + " TL");
  }

  void end() {
    pdf.pdfWriteLine("1 0 0 1 " + formatWhole(pdf.setup().pageWidth / 2.0 + 25) + " " +
                     std::to_string(pdf.setup().pageHeight - 40) + " Tm");
  }
};

}  // namespace

PdfLayout pdfLayoutFor(int pdfTextSize) {
  switch (pdfTextSize) {
    case 6: return {6, 7, 74, 3.72, 3.72};
    case 5: return {5, 6, 84, 3.11, 3.72};
    default: return {7, 8, 65, 4.33, 4.33};
  }
}

PdfPrePass pdfPrePass(ByteSource& copy, int pageLines, const std::function<void()>& keepAlive) {
  PdfPrePass out;
  int page = 1;
  long counter = 0;
  bool skipNext = false;
  // A line that follows a barcode line moves into the barcode line's place
  // when that is deleted, and the walk has already passed that place: it is
  // neither measured, nor counted, nor taken as a barcode.
  auto visit = [&](const std::string& line) {
    if (skipNext) {
      skipNext = false;
      return;
    }
    ++counter;
    if (static_cast<long>(line.size()) > out.maxLineLength) out.maxLineLength = static_cast<long>(line.size());
    if (line.empty()) return;
    if (line[0] == kFormFeed) {
      ++page;
      counter = 0;
    }
    if (counter >= pageLines) {
      ++page;
      counter = 0;
    }
    if (line[0] == kBarcodeByte) {
      std::string_view text = trimControls(std::string_view(line).substr(1, 100));
      if (text.empty())
        out.pageBarcodes.erase(page);
      else
        out.pageBarcodes[page] = std::string(text);
      skipNext = true;
    }
  };

  // Up to two form-feed lines at the very end are dropped before the walk,
  // so the last two lines wait until the end of the file is known.
  LineReader reader(copy);
  std::deque<std::string> pending;
  std::string line;
  long read = 0;
  while (reader.next(line)) {
    pending.push_back(std::move(line));
    if (pending.size() > 2) {
      visit(pending.front());
      pending.pop_front();
    }
    if (keepAlive && (++read & 1023) == 0) keepAlive();
  }
  for (int i = 0; i < 2; ++i)
    if (!pending.empty() && !pending.back().empty() && pending.back()[0] == kFormFeed) pending.pop_back();
  for (const std::string& l : pending) visit(l);
  return out;
}

std::string pdfTargetPath(std::string_view txtPath) {
  const std::string_view ext = extensionPart(txtPath);
  if (ext.empty()) return std::string(txtPath) + "pdf";
  // Cut after the dot of the first occurrence of the extension in the file
  // name: a base name holding ".txt" loses everything from there, a folder
  // named "x.txt" stays as it is.
  const size_t nameStart = txtPath.size() - fileNamePart(txtPath).size();
  const size_t at = txtPath.find(ext, nameStart);
  return std::string(txtPath.substr(0, at + 1)) + "pdf";
}

std::string pdfInUseMessage(const std::string& target) {
  return "O arquivo " + target + " est\xE1 em uso.\n\r N\xE3o foi poss\xEDvel criar o arquivo PDF";
}

void pdfWritePages(PdfWriter& pdf, const std::vector<std::string_view>& lines, const PdfLayout& layout,
                   double contentWidth, const std::map<int, std::string>& pageBarcodes, ProgressPacer& pacer) {
  PageDecor decor{pdf, layout, contentWidth, pageBarcodes};
  const long count = static_cast<long>(lines.size());
  const long last = count - 1;
  long counter = 0;

  auto beginPage = [&] {
    const std::int64_t start = pdf.pdfBeginPage();
    decor.prologue();
    return start;
  };
  std::int64_t contentStart = beginPage();
  auto pageBreak = [&] {
    decor.end();
    pdf.pdfEndPage(contentStart);
    counter = 0;
    contentStart = beginPage();
  };
  auto writeText = [&](std::string_view text) {
    pdf.pdfWriteRaw("(");
    pdf.pdfWriteEscaped(text, true);
    pdf.pdfWriteLine(")'");
  };

  for (long i = 0; i < count; ++i) {
    pacer.line(i, last);
    const std::string_view line = lines[static_cast<size_t>(i)];
    ++counter;
    if (i < count - 2 && hasFormFeed(line)) {
      // Like a printer fed these bytes: the text before a form feed goes on
      // the current page (or on the next when this one is full), the form
      // feed ends the page, the text after it begins the next one. A line
      // that is only a form feed writes nothing. Paper printing does the same.
      size_t from = 0;
      for (;;) {
        const size_t ff = line.find(kFormFeed, from);
        const std::string_view piece = line.substr(from, ff == std::string_view::npos ? ff : ff - from);
        if (!piece.empty()) {
          if (from > 0) {
            ++counter;
          } else if (counter > layout.pageLines) {
            pageBreak();
            counter = 1;
          }
          writeText(piece);
        }
        if (ff == std::string_view::npos) break;
        pageBreak();
        from = ff + 1;
      }
    } else {
      writeText(line);  // a form feed in the last two lines is dropped, not obeyed
    }
    if (counter == layout.pageLines && i + 1 < count && !hasFormFeed(lines[static_cast<size_t>(i + 1)])) pageBreak();
  }
  decor.end();
  pdf.pdfEndPage(contentStart);
  if (count > 0)
    pacer.report(last, last);
  else
    pacer.report(0, 0);
}

bool reportToPdf(const ReportPdfJob& job, PdfFiles& files, platform::Ui& ui, PdfProgress& progress,
                 const MonotonicClock& clock) {
  static const std::vector<std::string_view> kNoLines;
  const std::vector<std::string_view>& lines = job.lines ? *job.lines : kNoLines;
  const PdfLayout layout = pdfLayoutFor(job.pdfTextSize);
  const long last = static_cast<long>(lines.size()) - 1;
  ProgressPacer pacer(progress, clock);

  PdfPrePass pre;
  {
    auto copy = files.openRead(job.txtPath);
    pre = pdfPrePass(*copy, layout.pageLines, [&] { pacer.line(0, last); });
  }
  const double contentWidth = static_cast<double>(pre.maxLineLength) * layout.charWidth;

  const std::string target = pdfTargetPath(job.txtPath);
  if (files.fileInUse(target)) {
    ui.messageBox(pdfInUseMessage(target), kViewerCaption, platform::MsgIcon::Error, platform::MsgButtons::Ok,
                  platform::MsgOwner::MainWindow);
    return false;
  }

  auto out = files.create(target);
  PdfWriter pdf(*out, files, PdfDocumentSetup{842, 595, job.imagePath, job.showLogo, job.created});
  pdf.pdfWriteHead("Orv");
  pdfWritePages(pdf, lines, layout, contentWidth, pre.pageBarcodes, pacer);
  pdf.pdfWriteTail();
  out->commit();
  return true;
}

}  // namespace orv::pdf
