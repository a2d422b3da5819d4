// libFuzzer target: any bytes load as a report, and the loaded text cuts into
// CSV columns, without crashing or reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/documents/csv_export.h"
#include "core/viewer/report_loader.h"

namespace {
class NullOutput : public orv::platform::OutputFile {
 public:
  void write(std::string_view) override {}
  void commit() override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
  for (bool align : {true, false}) {
    orv::ReportProfile profile;
    orv::LoadedReport r = orv::LoadReportBytes(bytes, profile, align);
    NullOutput out;
    orv::writeCsv(r.report, out);
  }
  return 0;
}
