// `reportToPdf`: the report text as A4 landscape PDF pages in Courier, with
// the page barcodes and the company logo, written through the PDF writer.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/pdf/pdf_files.h"
#include "core/pdf/pdf_progress.h"
#include "core/pdf/pdf_writer.h"
#include "platform/ui.h"

namespace orv::pdf {

/// The page geometry that follows from the text size the export chose.
struct PdfLayout {
  int pdfTextSize = 7;             ///< 7, 6 or 5; the text operator writes it with ".2" after it
  int leading = 8;                 ///< points between baselines
  int pageLines = 65;              ///< text lines per page
  double charWidth = 4.33;         ///< points per character of the text block
  double barcodeCharWidth = 4.33;  ///< points per character of the barcode's digits
};

/// 7: 7.2 pt, leading 8, 65 lines; 6: 6.2 pt, 7, 74 lines; 5: 5.2 pt, 6, 84 lines.
PdfLayout pdfLayoutFor(int pdfTextSize);

/// What the pre-pass over the report file copy finds.
struct PdfPrePass {
  /// Barcode texts by page number, the pages counted over the copy's lines,
  /// control lines and form feeds included.
  std::map<int, std::string> pageBarcodes;
  /// Length of the longest line of the copy, in bytes.
  long maxLineLength = 0;
};

/// Reads the report file copy line by line (lines end at CR, LF or CR LF),
/// keeping no more than a few lines in memory. `keepAlive` is called now and
/// then so that the window can repaint during a long read.
PdfPrePass pdfPrePass(ByteSource& copy, int pageLines, const std::function<void()>& keepAlive = {});

struct ReportPdfJob {
  std::string txtPath;    ///< the ".txt" copy of the report file, read for the pre-pass
  std::string imagePath;  ///< the logo's JPEG, or the placeholder without a logo
  bool showLogo = false;
  int pdfTextSize = 7;
  /// `pdfLines`: the report text (control lines removed, not aligned).
  const std::vector<std::string_view>* lines = nullptr;
  PdfDateTime created;
};

/// The PDF beside the copy: `txtPath` cut after the dot of the first
/// occurrence of its extension, plus "pdf" (a.txt.txt -> a.pdf).
std::string pdfTargetPath(std::string_view txtPath);

/// "O arquivo <path> está em uso." LF CR " Não foi possível criar o arquivo PDF".
std::string pdfInUseMessage(const std::string& target);

/// Converts the job. When the target is held open by another program it shows
/// the in-use message (caption "orvPC", error icon) and returns false without
/// writing anything. Otherwise it writes the document under a temporary name,
/// renames it over the target when complete and returns true. Errors (the
/// copy unreadable, the image missing or broken, a non-digit barcode, the
/// target not writable) throw OrvError and leave no file under the target's name.
bool reportToPdf(const ReportPdfJob& job, PdfFiles& files, platform::Ui& ui, PdfProgress& progress,
                 const MonotonicClock& clock);

/// The page loop on a writer whose head is written: pages of `lines` broken
/// at form feeds and after `pageLines` lines, each with its prologue and end.
void pdfWritePages(PdfWriter& pdf, const std::vector<std::string_view>& lines, const PdfLayout& layout,
                   double contentWidth, const std::map<int, std::string>& pageBarcodes, ProgressPacer& pacer);

}  // namespace orv::pdf
