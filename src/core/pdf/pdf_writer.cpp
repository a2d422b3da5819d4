/*
 * Writes one PDF by appending every byte to buffer_ and counting them in bytesWritten_, so the
 * count is always the file offset of the next byte. openObject notes that offset for each object
 * number, and pdfWriteTail turns those notes into the xref table. The calls must come in order:
 * pdfWriteHead once, then a pdfBeginPage/pdfEndPage pair per page with text and rectangles between
 * them, then pdfWriteTail. The buffer goes to the output file whenever it reaches kFlushAt, and
 * once more at the tail.
 */
#include "core/pdf/pdf_writer.h"

#include "core/base/text.h"
#include "core/pdf/pdf_number_format.h"

namespace orv::pdf {

namespace {

// The buffer is reserved at this size plus 4096, so a line that crosses the threshold usually fits
// before the flush empties it.
constexpr size_t kFlushAt = 64 * 1024;
// Used both as the read size for the JPEG and as the slice size when its bytes are written into
// the stream.
constexpr size_t kImageBlock = 2048;

// Left-pads with zeros up to `width`; a longer value passes unchanged, e.g. month 3 at width 2
// gives "03", year 12345 at width 4 stays "12345".
void appendDigits(std::string& out, int value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) out.append(static_cast<size_t>(width) - s.size(), '0');
  out += s;
}

std::string readImage(PdfFiles& files, const std::string& path) {
  auto source = files.openRead(path);
  std::string bytes;
  char block[kImageBlock];
  // Reads until the source returns 0 bytes; the whole image is held in memory.
  for (size_t n; (n = source->read(block, sizeof block)) > 0;) bytes.append(block, n);
  return bytes;
}

}  // namespace

// Copies each run of ordinary bytes with one append. "\", "(" and ")" get a backslash before them,
// e.g. "a(b" becomes "a\(b", and a form feed is kept or skipped.
void appendPdfEscaped(std::string& out, std::string_view text, bool dropFormFeeds) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* run = p;
    while (p < end && *p != '\\' && *p != '(' && *p != ')' && *p != '\f') ++p;
    out.append(run, static_cast<size_t>(p - run));
    if (p == end) break;
    if (*p == '\f') {
      if (!dropFormFeeds) out.push_back('\f');
    } else {
      out.push_back('\\');
      out.push_back(*p);
    }
    ++p;
  }
}

PdfWriter::PdfWriter(platform::OutputFile& out, PdfFiles& files, PdfDocumentSetup setup)
    : out_(out), files_(files), setup_(std::move(setup)), objectOffsets_(8, 0) {
  buffer_.reserve(kFlushAt + 4096);
}

void PdfWriter::flush() {
  if (buffer_.empty()) return;
  out_.write(buffer_);
  buffer_.clear();
}

void PdfWriter::flushIfFull() {
  if (buffer_.size() >= kFlushAt) flush();
}

void PdfWriter::pdfWriteRaw(std::string_view text) {
  buffer_.append(text);
  bytesWritten_ += static_cast<std::int64_t>(text.size());
  flushIfFull();
}

void PdfWriter::pdfWriteLine(std::string_view text) {
  buffer_.append(text);
  buffer_.push_back('\n');
  bytesWritten_ += static_cast<std::int64_t>(text.size()) + 1;
  flushIfFull();
}

void PdfWriter::pdfWriteEscaped(std::string_view text, bool dropFormFeeds) {
  // Counts the escaped growth rather than text.size(), since each escape adds a byte.
  const size_t before = buffer_.size();
  appendPdfEscaped(buffer_, text, dropFormFeeds);
  bytesWritten_ += static_cast<std::int64_t>(buffer_.size() - before);
  flushIfFull();
}

void PdfWriter::openObject(int number) {
  // Page objects beyond the vector grow it. The offset is taken before the "N 0 obj" line, so the
  // xref points at the start of the object.
  if (static_cast<size_t>(number) >= objectOffsets_.size()) objectOffsets_.resize(static_cast<size_t>(number) + 1, 0);
  objectOffsets_[static_cast<size_t>(number)] = bytesWritten_;
  pdfWriteLine(std::to_string(number) + " 0 obj");
}

void PdfWriter::pdfWriteHead(std::string_view title) {
  pdfWriteLine("%PDF-1.1");

  const PdfDateTime& t = setup_.created;
  std::string date = "/CreationDate (D:";
  appendDigits(date, t.year, 4);
  appendDigits(date, t.month, 2);
  appendDigits(date, t.day, 2);
  appendDigits(date, t.hour, 2);
  appendDigits(date, t.minute, 2);
  appendDigits(date, t.second, 2);
  date += ")";
  // Object 3 is referenced by the catalog but is written only by pdfWriteTail, once the page count
  // and kids are known.
  openObject(1);
  pdfWriteLine("<<");
  pdfWriteLine(date);
  pdfWriteLine("/Producer (orvpdf (Orv PC))");
  pdfWriteLine("/Title (" + std::string(title) + ")");
  pdfWriteLine(">>");
  pdfWriteLine("endobj");

  openObject(2);
  for (const char* l : {"<<", "/Type /Catalog", "/Pages 3 0 R", ">>", "endobj"}) pdfWriteLine(l);

  openObject(4);
  for (const char* l : {"<<", "/Type /Font", "/Subtype /Type1", "/Name /F1", "/FontDescriptor 7 0 R",
                        "/Encoding /WinAnsiEncoding", "/BaseFont /Courier", ">>", "endobj"})
    pdfWriteLine(l);

  // The JPEG bytes are embedded even when showLogo is false; only /Width and /Height become 0.
  const std::string image = readImage(files_, setup_.imagePath);
  image_ = readJpegInfo(image, setup_.imagePath);
  openObject(5);
  pdfWriteLine("<</Type /XObject");
  pdfWriteLine("/Subtype /Image");
  if (setup_.showLogo) {
    pdfWriteLine("/Width " + formatWhole(image_.width));
    pdfWriteLine("/Height " + formatWhole(image_.height));
  } else {
    pdfWriteLine("/Width 0");
    pdfWriteLine("/Height 0");
  }
  pdfWriteLine(std::string("/ColorSpace ") + pdfColorSpace(image_));
  // Adobe's CMYK JPEGs store the inks inverted; without the Decode array the
  // logo would print as its negative.
  if (image_.components == 4 && image_.adobe) pdfWriteLine("/Decode [1 0 1 0 1 0 1 0]");
  pdfWriteLine("/BitsPerComponent 8");
  pdfWriteLine("/Filter /DCTDecode");
  pdfWriteLine("/Length " + formatWhole(static_cast<double>(image.size())) + ">>");
  pdfWriteLine("stream");
  // /Length counts only the image bytes. The "\n" before "endstream" puts the keyword on its own
  // line after the binary data.
  for (size_t at = 0; at < image.size(); at += kImageBlock)
    pdfWriteRaw(std::string_view(image).substr(at, kImageBlock));
  pdfWriteLine("\nendstream");
  pdfWriteLine("endobj");

  openObject(6);
  for (const char* l : {"<<", "  /Font << /F1 4 0 R >>", "  /XObject << /I1 5 0 R >>",
                        "  /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI]", ">>", "endobj"})
    pdfWriteLine(l);

  openObject(7);
  for (const char* l :
       {"<< /Type /FontDescriptor", "/FontName/Courier", "/FontBBox[0 -145 593 668]/Flags 5", ">>", "endobj"})
    pdfWriteLine(l);
}

std::int64_t PdfWriter::pdfBeginPage() {
  // lastObject_ starts at 7, so the first page takes 8, its contents 9 and its length object 10.
  const int page = ++lastObject_;
  pageObjects_.push_back(page);
  openObject(page);
  pdfWriteLine("<<");
  pdfWriteLine("/Type /Page");
  pdfWriteLine("/Parent 3 0 R");
  pdfWriteLine("/Resources 6 0 R");
  const int contents = ++lastObject_;
  pdfWriteLine("/Contents " + std::to_string(contents) + " 0 R");
  pdfWriteLine(">>");
  pdfWriteLine("endobj");
  openObject(contents);
  pdfWriteLine("<<");
  // The length is an indirect reference because it is known only in pdfEndPage. It assumes no
  // other object is opened before that length object.
  pdfWriteLine("/Length " + std::to_string(contents + 1) + " 0 R");
  pdfWriteLine(">>");
  pdfWriteLine("stream");
  return bytesWritten_;
}

void PdfWriter::pdfEndPage(std::int64_t contentStart) {
  // "ET" and its LF fall inside the counted content, e.g. a start of 1000 and 1500 bytes written
  // after this line give a length of 500.
  pdfWriteLine("ET");
  const std::int64_t length = bytesWritten_ - contentStart;
  pdfWriteLine("endstream");
  pdfWriteLine("endobj");
  openObject(++lastObject_);
  std::string n;
  appendInt(n, length);
  pdfWriteLine(n);
  pdfWriteLine("endobj");
}

void PdfWriter::pdfWriteTail() {
  openObject(3);
  pdfWriteLine("<<");
  pdfWriteLine("/Type /Pages");
  pdfWriteLine("/Count " + std::to_string(pageObjects_.size()));
  pdfWriteLine("/MediaBox [ 0 0 " + std::to_string(setup_.pageWidth) + " " + std::to_string(setup_.pageHeight) + " ]");
  pdfWriteRaw("/Kids [ ");
  for (int p : pageObjects_) pdfWriteRaw(std::to_string(p) + " 0 R ");
  pdfWriteLine("]");
  pdfWriteLine(">>");
  pdfWriteLine("endobj");

  // The offset of the "xref" keyword itself, written after "startxref".
  const std::int64_t xref = bytesWritten_;
  pdfWriteLine("xref");
  pdfWriteLine("0 " + std::to_string(lastObject_ + 1));
  // Every xref entry is exactly 20 bytes, including the trailing space and LF.
  pdfWriteRaw("0000000000 65535 f ");
  pdfWriteRaw("\n");
  // This needs every number up to lastObject_ to have been opened. The head, the page pairs and
  // this tail open each one.
  for (int n = 1; n <= lastObject_; ++n)
    pdfWriteRaw(formatTenDigits(objectOffsets_[static_cast<size_t>(n)]) + " 00000 n \n");
  for (const char* l : {"trailer", "<<"}) pdfWriteLine(l);
  pdfWriteLine("/Size " + std::to_string(lastObject_ + 1));
  for (const char* l : {"/Root 2 0 R", "/Info 1 0 R", ">>", "startxref"}) pdfWriteLine(l);
  pdfWriteLine(formatWhole(static_cast<double>(xref)));
  pdfWriteLine("%%EOF");
  flush();
}

// `y` counts from the top of the page, e.g. y = 18 mm is 51.02 pt, giving 595 - 51.02 = 543.98.
// Without rotation, Td moves from the identity matrix that BT sets. With a rotation, Tm sets the
// whole matrix with x and y as its translation.
void PdfWriter::pdfText(std::string_view text, bool trim, TextRotation rotation, double x, double y) {
  if (trim) text = trimControls(text);
  std::string line = "BT ";
  if (rotation == TextRotation::Up) line += "0.00 1.00 -1.00 0.00 ";
  if (rotation == TextRotation::Down) line += "0.00 -1.00 1.00 0.00 ";
  appendFixed(line, mmToPt(x), 2, 2);
  line += ' ';
  appendFixed(line, setup_.pageHeight - mmToPt(y), 2, 2);
  line += rotation == TextRotation::None ? " Td (" : " Tm (";
  appendPdfEscaped(line, text, false);
  line += ") Tj ET";
  pdfWriteLine(line);
}

// The coordinates keep up to four decimals. Because y is flipped but h is not, the rectangle
// extends upward from the converted y.
void PdfWriter::pdfRect(std::string_view paint, double x, double y, double w, double h) {
  std::string line;
  appendFixed(line, mmToPt(x), 2, 4);
  line += ' ';
  appendFixed(line, setup_.pageHeight - mmToPt(y), 2, 4);
  line += ' ';
  appendFixed(line, mmToPt(w), 2, 4);
  line += ' ';
  appendFixed(line, mmToPt(h), 2, 4);
  line += " re ";
  line += paint == "F" ? "f" : (paint == "FD" || paint == "DF") ? "B" : "S";
  pdfWriteLine(line);
}

}  // namespace orv::pdf
