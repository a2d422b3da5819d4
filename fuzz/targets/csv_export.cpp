// Any report text cut into CSV columns, written into memory, and `Split` on
// any text: every cut line has one field per ruler mark plus one, and the
// pieces of a split join back into the text.
// dictionary: report.dict
#include <algorithm>
#include <memory>
#include <string>

#include "core/documents/csv_export.h"
#include "core/documents/split.h"
#include "core/viewer/report_loader.h"
#include "fuzz_target.h"
#include "platform/output_file.h"

namespace {

class MemoryOutput : public orv::platform::OutputFile {
 public:
  std::string bytes;
  void write(std::string_view b) override { bytes.append(b); }
  void commit() override {}
};

}  // namespace

ORV_FUZZ_TARGET(csv_export) {
  auto file = std::make_shared<const std::string>(bytes);
  orv::ReportProfile profile;
  const orv::LoadedReport r = orv::LoadReportBytes(file, profile, false);

  MemoryOutput out;
  orv::writeCsv(r.report, out);
  const std::optional<size_t> ruler = orv::findRuler(r.report);
  const size_t marks = ruler ? orv::columnMarks(r.report[*ruler]).size() : 0;
  size_t at = 0;
  for (std::string_view line : r.report) {
    const size_t end = out.bytes.find("\r\n", at);
    ORV_FUZZ_CHECK(end != std::string::npos);
    const std::string_view written = std::string_view(out.bytes).substr(at, end - at);
    if (ruler)
      ORV_FUZZ_CHECK(static_cast<size_t>(std::count(written.begin(), written.end(), ';')) == marks);
    else
      ORV_FUZZ_CHECK(written == line);
    at = end + 2;
  }
  ORV_FUZZ_CHECK(at == out.bytes.size());

  // Split: the first byte's worth of text is the separator.
  const size_t n = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % 4;
  const std::string_view separator = bytes.substr(std::min<size_t>(1, bytes.size()), n);
  const std::string_view text = bytes.substr(std::min(bytes.size(), 1 + n));
  const std::vector<std::string> pieces = orv::Split(text, separator);
  ORV_FUZZ_CHECK(!pieces.empty());
  std::string joined = pieces[0];
  for (size_t i = 1; i < pieces.size(); ++i) joined.append(separator).append(pieces[i]);
  ORV_FUZZ_CHECK(joined == text);
  if (separator.empty()) ORV_FUZZ_CHECK(pieces.size() == 1);
}
