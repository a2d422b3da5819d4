// Report pages into PDF on a large generated report: the whole conversion
// (pre-pass over the report file copy, writing the PDF file) against merely
// writing as many bytes to a file. The report is $ORV_BENCH_REPORT, or one of
// 100,000 lines made once with the shared workload generator.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "core/pdf/report_to_pdf.h"
#include "core/viewer/report_loader.h"
#include "native/std_files.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;

// Prints message text to stderr and always answers Ok. The save dialog returns nothing, as if
// cancelled, and the title is a fixed string.
struct NoUi : platform::Ui {
  platform::MsgResult messageBox(const std::string& text, const std::string&, platform::MsgIcon, platform::MsgButtons,
                                 platform::MsgOwner) override {
    std::cerr << text << "\n";
    return platform::MsgResult::Ok;
  }
  std::optional<std::string> saveDialog(platform::SaveDialogState&) override { return std::nullopt; }
  std::string applicationTitle() override { return "Orv PC"; }
};

// Counts progress callbacks across every iteration. BM_ReportToPdf divides the count by the number
// of iterations.
struct CountingProgress : pdf::PdfProgress {
  long calls = 0;
  void progress(const std::string&) override { ++calls; }
};

// Called for each path it builds. create_directories does not fail when the directory already
// exists.
fs::path workDir() {
  fs::path d = fs::temp_directory_path() / "orv_bench_pdf";
  fs::create_directories(d);
  return d;
}

// ORV_BENCH_REPORT wins. Otherwise a 100,000-line report is generated once in the temporary
// directory and reused on later runs. The script path is three levels above this file, and a
// failing script ends the process with status 1.
std::string reportPath() {
  if (const char* env = std::getenv("ORV_BENCH_REPORT")) return env;
  const fs::path path = workDir() / "r100k.txt";
  if (!fs::exists(path)) {
    const fs::path script = fs::path(__FILE__).parent_path().parent_path().parent_path() / "shared/tools/gen_report.py";
    const std::string cmd = "python3 '" + script.string() + "' --lines 100000 -o '" + path.string() + "'";
    if (std::system(cmd.c_str()) != 0) {
      std::cerr << "could not make the report: " << cmd << "\n";
      std::exit(1);
    }
  }
  return path.string();
}

struct Report {
  std::string path;
  ReportProfile profile;
  LoadedReport loaded;
};

// Read and loaded once per process, with the third argument false, unlike the other benchmarks
// here. Both benchmarks share the result.
const Report& report() {
  static const Report r = [] {
    Report out;
    out.path = reportPath();
    std::ifstream in(out.path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    out.loaded = LoadReportBytes(std::make_shared<const std::string>(s.str()), out.profile, false);
    return out;
  }();
  return r;
}

std::string placeholder() {
  return (fs::path(__FILE__).parent_path().parent_path() / "resources/images/boleto/temp.jpg").string();
}

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_ReportToPdf(benchmark::State& state) {
  const Report& r = report();
  pdf::ReportPdfJob job;
  job.txtPath = r.path;
  job.imagePath = placeholder();
  job.pdfTextSize = 7;
  job.lines = &r.loaded.report;
  pdf::StdPdfFiles files;
  NoUi ui;
  CountingProgress progress;
  // Taken after report() has loaded, so the loaded report does not count as growth. Because
  // ru_maxrss is a peak, the growth shows only what the conversions pushed past the earlier peak.
  const long rssBefore = maxRssKb();
  for (auto _ : state) {
    // A false return marks the benchmark as failed with this message.
    if (!pdf::reportToPdf(job, files, ui, progress, pdf::steadyClock())) state.SkipWithError("target in use");
  }
  // The target path is derived from the report path. It is measured after the loop, so the size is
  // that of the last PDF written.
  const std::string target = pdf::pdfTargetPath(r.path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(target)));
  state.counters["lines"] = static_cast<double>(r.loaded.report.size());
  state.counters["pdf_MB"] = static_cast<double>(fs::file_size(target)) / 1e6;
  state.counters["progress_calls"] = static_cast<double>(progress.calls) / static_cast<double>(state.iterations());
  // Peak memory the conversions added beyond the loaded report.
  state.counters["rss_growth_MB"] = static_cast<double>(maxRssKb() - rssBefore) / 1024.0;
}
// Measured in wall-clock time, so time spent in file writes counts.
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: writing as many bytes as our PDF has, in the same block size.
void BM_WriteBytesOnly(benchmark::State& state) {
  const Report& r = report();
  const std::string target = pdf::pdfTargetPath(r.path);
  // Without a PDF from BM_ReportToPdf there is no size to match, so the benchmark skips.
  if (!fs::exists(target)) {
    state.SkipWithError("run BM_ReportToPdf first");
    return;
  }
  const auto size = fs::file_size(target);
  const std::string block(64 * 1024, 'x');
  const std::string out = (workDir() / "bytes_only.bin").string();
  for (auto _ : state) {
    std::FILE* f = std::fopen(out.c_str(), "wb");
    // The last block is cut to what remains. For example, 150000 bytes are written as 65536, 65536
    // and 18928.
    for (std::uintmax_t done = 0; done < size; done += block.size())
      std::fwrite(block.data(), 1, std::min<std::uintmax_t>(block.size(), size - done), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteBytesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
