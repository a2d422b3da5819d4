// Any text as the downloaded file's path, through every rule that makes a
// name of it: the prefix, the tags, `CleanDownloadName`, the save, Qlik,
// spreadsheet, CSV and PDF target names, and the semicolon count.
// dictionary: names.dict
#include <string>

#include "core/app/dispatch.h"
#include "core/base/names.h"
#include "core/base/text.h"
#include "core/documents/csv_export.h"
#include "core/pdf/pdf_export.h"
#include "core/pdf/report_to_pdf.h"
#include "core/viewer/report_tags.h"
#include "core/viewer/save_as.h"
#include "fuzz_target.h"

namespace {

// True for an empty string, or when neither the first nor the last byte is a space or control byte
// (0x20 or below); the unsigned cast makes bytes from 0x80 up count as printable.
bool trimmed(const std::string& s) {
  return s.empty() || (static_cast<unsigned char>(s.front()) > 0x20 && static_cast<unsigned char>(s.back()) > 0x20);
}

// The size test comes first, so the start position given to compare never wraps below zero.
bool endsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

ORV_FUZZ_TARGET(names) {
  using namespace orv;
  const std::string_view path = bytes;
  const std::string_view name = fileNamePart(path);
  // Directory part and file part rebuild the path exactly, so the split neither drops nor repeats
  // a byte.
  ORV_FUZZ_CHECK(std::string(directoryPart(path)) + std::string(name) == path);
  ORV_FUZZ_CHECK(extensionPart(path).size() <= name.size());

  const std::string prefix = namePrefix(path);
  ORV_FUZZ_CHECK(prefix.size() <= 3 && asciiUpper(prefix) == prefix);
  // Calls whose results are not checked still run the input through their code, so a crash or
  // sanitizer fault inside them ends the run.
  isPortraitKind(path);
  dispatchKindOf(path);
  // Lowering keeps the byte count: each CP1252 character is one byte in and one byte out.
  ORV_FUZZ_CHECK(lowerCp1252(path).size() == path.size());

  ORV_FUZZ_CHECK(trimmed(CleanDownloadName(asciiLower(name))));
  ORV_FUZZ_CHECK(endsWith(transferDir(path), "\\orvtra"));
  ORV_FUZZ_CHECK(trimmed(transferProposedName(path)));
  qlikDialogName(path);
  qlikProposedName(asciiLower(name));
  ORV_FUZZ_CHECK(endsWith(spreadsheetTargetName(path), ".csv"));
  ORV_FUZZ_CHECK(endsWith(csvFileName(path), ".csv"));
  ORV_FUZZ_CHECK(trimmed(saveAsProposedName(path)));

  const std::string base = pdf::pdfBaseName(path);
  ORV_FUZZ_CHECK(trimmed(base));
  // The PDF target name is tried on a built ".txt" path and on the raw input path; both must end
  // in "pdf".
  ORV_FUZZ_CHECK(endsWith(pdf::pdfTargetPath("C:\\orvtra\\" + base + ".txt"), "pdf"));
  ORV_FUZZ_CHECK(endsWith(pdf::pdfTargetPath(path), "pdf"));
  const std::string logo = pdf::pdfLogoName(path);
  ORV_FUZZ_CHECK(logo.size() <= name.size());
  pdf::pdfImagePath("C:\\Orv\\", logo, !logo.empty());

  const std::string fileTag = fileTagOf(path);
  // An empty tag passes the find check, since an empty needle is found at position 0.
  ORV_FUZZ_CHECK(fileTag.size() <= 3 && name.find(fileTag) != std::string_view::npos);
  const std::string companyTag = companyTagOf(path);
  if (!companyTag.empty()) ORV_FUZZ_CHECK(name.find("#" + companyTag) != std::string_view::npos);
  // The caption is the file part plus 21 bytes when given these two strings.
  ORV_FUZZ_CHECK(captionFor(path, "Orv PC", "v.1.0.0.0").size() == name.size() + 21);

  // The semicolon count with a separator of up to three bytes from the front.
  const size_t n = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % 4;
  // The min keeps both substr starts inside the input, so an empty or one-byte input gives empty
  // views instead of throwing. With input "\x02;;a;;b", n is 2, the separator is ";;" and the line
  // is "a;;b".
  const std::string_view separator = bytes.substr(std::min<size_t>(1, bytes.size()), n);
  const std::string_view line = bytes.substr(std::min(bytes.size(), 1 + n));
  const int count = CountOccurrences(line, separator);
  ORV_FUZZ_CHECK(count >= 0 && static_cast<size_t>(count) <= line.size());
  // The count must be a multiple of the separator length; for ";;" over "a;;b" it may only be 0 or
  // 2.
  if (!separator.empty()) ORV_FUZZ_CHECK(count % static_cast<int>(separator.size()) == 0);
  isCSVContent(bytes);
}
