// The CSV export on a large report: the cut alone (Google Benchmark), or with
// `--once REPORT OUT` the whole run from reading the report to the renamed
// file, for bench/csv_vs_gawk.sh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "core/documents/csv_export.h"
#include "core/viewer/report_loader.h"
#include "native/std_files.h"

namespace {

using orv::LoadedReport;
using orv::ReportProfile;

// Discards everything written and only counts its size, so the timed loop measures the CSV cut and
// not disk writes. Its commit does nothing, and the count goes to DoNotOptimize so that the writes
// cannot be optimised away.
class NullFile : public orv::platform::OutputFile {
 public:
  size_t bytes = 0;
  void write(std::string_view b) override { bytes += b.size(); }
  void commit() override {}
};

// Reading in binary mode keeps the report's \r\n endings as they are. A file that cannot be opened
// throws a runtime_error naming the path, which main turns into a message and exit code 1 in the
// --once mode.
std::shared_ptr<const std::string> readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::ostringstream s;
  s << in.rdbuf();
  return std::make_shared<const std::string>(std::move(s).str());
}

// Without ORV_CSV_REPORT: a report of the usual shape, made up here.
std::shared_ptr<const std::string> benchReport() {
  // A path in ORV_CSV_REPORT takes precedence over the generated report. Otherwise one border line
  // is followed by 200000 data lines.
  if (const char* path = std::getenv("ORV_CSV_REPORT")) return readFile(path);
  std::string text;
  text += "+----------+---------+------------------------------+----------------------+--+\r\n";
  for (int i = 0; i < 200000; ++i) {
    char line[128];
    // The day field cycles through 01 to 28 as i % 28 + 1 (for example, i = 30 gives 03), and the
    // second field is i padded to nine digits, so every line has the same width.
    std::snprintf(line, sizeof line,
                  "|%02d/03/2024|%09d|TRANSPORTES DA SILVA; LTDA     |S\xC3O PAULO             |SP|\r\n", i % 28 + 1,
                  i);
    text += line;
  }
  return std::make_shared<const std::string>(std::move(text));
}

void BM_CsvCut(benchmark::State& state) {
  // Static, so the report text is built or read once per process and shared by every run. The load
  // below also sits outside the loop, so only writeCsv is timed.
  static auto bytes = benchReport();
  ReportProfile profile;
  LoadedReport report = orv::LoadReportBytes(bytes, profile, true);
  for (auto _ : state) {
    // A fresh NullFile each iteration starts the byte count from zero.
    NullFile out;
    orv::writeCsv(report.report, out);
    benchmark::DoNotOptimize(out.bytes);
  }
  // Throughput is counted against the size of the input report, not the size of the CSV written.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes->size()));
}
BENCHMARK(BM_CsvCut)->Unit(benchmark::kMillisecond);

int runOnce(const char* reportPath, const char* outPath) {
  using Clock = std::chrono::steady_clock;
  // The first interval covers reading and loading. The second covers creating the output file,
  // cutting, and the commit, so finishing the file is part of the cut time.
  auto t0 = Clock::now();
  auto bytes = readFile(reportPath);
  ReportProfile profile;
  LoadedReport report = orv::LoadReportBytes(bytes, profile, true);
  auto t1 = Clock::now();
  auto out = orv::createStdOutputFile(outPath);
  orv::writeCsv(report.report, *out);
  out->commit();
  auto t2 = Clock::now();
  std::chrono::duration<double> load = t1 - t0, cut = t2 - t1;
  std::printf("load %.3f s, cut and write %.3f s, %zu lines\n", load.count(), cut.count(), report.report.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Only exactly four arguments with --once first take this path. Anything else is handed to
  // Google Benchmark.
  if (argc == 4 && std::strcmp(argv[1], "--once") == 0) {
    try {
      return runOnce(argv[2], argv[3]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
