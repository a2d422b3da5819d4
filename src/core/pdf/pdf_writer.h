// duzuvu, the system's own PDF writer: a PDF 1.1 file written line by line,
// with the standard font Courier, one JPEG image (object 5) and pages of text
// lines and rectangles, each page one uncompressed content stream.
//
// Object numbers: 1 info, 2 catalog, 3 page tree, 4 font, 5 image, 6 shared
// resources, 7 font descriptor; page k uses 3k+5 (page), 3k+6 (contents) and
// 3k+7 (the contents' length). They appear in the file in the order 1, 2, 4,
// 5, 6, 7, the pages, then 3. Lines end with LF alone.
//
// The writer counts the bytes it has written itself and builds the xref from
// the offsets it noted when each object opened; nothing is read back. Output
// goes through a buffer to an output file, so a document of any length needs the
// same memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/pdf/jpeg_info.h"
#include "core/pdf/pdf_files.h"

namespace orv::pdf {

/// Local date and time of the document's creation, for /CreationDate.
struct PdfDateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

/// Points per millimetre, 72 / 25.4.
inline constexpr double kPointsPerMm = 72.0 / 25.4;
inline double mmToPt(double mm) { return mm * kPointsPerMm; }
inline double ptToMm(double pt) { return pt / kPointsPerMm; }

/// Rotation of a text object: none, turned 90 degrees counterclockwise
/// (reading upward, "U") or clockwise (reading downward, "D").
enum class TextRotation { None, Up, Down };

/// What the caller decides when a document starts.
struct PdfDocumentSetup {
  int pageWidth = 842;    ///< points, the MediaBox
  int pageHeight = 595;   ///< points; also the origin of top-down millimetre positions
  std::string imagePath;  ///< the JPEG embedded as object 5
  /// The image is a logo that pages draw (true) or a placeholder embedded
  /// with /Width 0 and /Height 0 that no page draws (false).
  bool showLogo = false;
  PdfDateTime created;
};

/// The document state: one document from construction to pdfWriteTail().
class PdfWriter {
 public:
  /// Starts a document on `out`: nothing written yet, objects 1 to 7 reserved.
  PdfWriter(platform::OutputFile& out, PdfFiles& files, PdfDocumentSetup setup);
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  /// The header and objects 1, 2, 4, 5, 6 and 7. Reads the JPEG (its size,
  /// pixel size and components); a missing or broken one throws OrvError.
  void pdfWriteHead(std::string_view title);
  /// Opens a page and its content stream; returns the offset of the first
  /// content byte, to be handed to pdfEndPage().
  std::int64_t pdfBeginPage();
  /// "ET", the end of the stream and its length object.
  void pdfEndPage(std::int64_t contentStart);
  /// The page tree, the xref and the trailer; flushes everything to the sink.
  void pdfWriteTail();

  /// The bytes of `text` and an LF.
  void pdfWriteLine(std::string_view text);
  /// The bytes of `text`, no line end.
  void pdfWriteRaw(std::string_view text);
  /// The bytes of `text` with "\" "(" ")" escaped for a PDF string, form
  /// feeds dropped when `dropFormFeeds`; no line end.
  void pdfWriteEscaped(std::string_view text, bool dropFormFeeds);

  /// One text object on one line at `x`, `y` millimetres from the left and
  /// the top of the page, in the font and size set in the stream.
  void pdfText(std::string_view text, bool trim, TextRotation rotation, double x, double y);
  /// One rectangle path at `x`, `y` mm from the left and top, `w` wide and
  /// `h` high (mm, counted upward). Paint "F" fills, "FD"/"DF" fills and
  /// strokes, anything else strokes.
  void pdfRect(std::string_view paint, double x, double y, double w, double h);

  std::int64_t bytesWritten() const { return bytesWritten_; }
  int pageCount() const { return static_cast<int>(pageObjects_.size()); }
  int lastObject() const { return lastObject_; }
  const PdfDocumentSetup& setup() const { return setup_; }
  /// The image facts read by pdfWriteHead().
  const JpegInfo& image() const { return image_; }

 private:
  void openObject(int number);
  void flushIfFull();
  void flush();

  platform::OutputFile& out_;
  PdfFiles& files_;
  PdfDocumentSetup setup_;
  std::string buffer_;
  std::int64_t bytesWritten_ = 0;
  std::vector<std::int64_t> objectOffsets_;  ///< index = object number
  int lastObject_ = 7;
  std::vector<int> pageObjects_;
  JpegInfo image_;
};

/// Appends `text` escaped for a PDF literal string.
void appendPdfEscaped(std::string& out, std::string_view text, bool dropFormFeeds);

}  // namespace orv::pdf
