// Page marks on a 1,000,000-line report: computing them once per text change,
// and what a repaint costs at the start and at the end of the report. Prints
// the two ratios the viewer is held to after the Google Benchmark table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "core/viewer/display_text.h"
#include "core/viewer/page_marks.h"
#include "core/viewer/report_loader.h"

namespace {

namespace fs = std::filesystem;
using orv::LoadedReport;
using orv::PageMarks;
using orv::ReportProfile;

// The number of rows one screen shows. Every visible() query below asks for this many rows.
constexpr size_t kRowsThatFit = 60;  // a maximized view at 11 px rows

// The workload lives in the build tree and is generated once.
std::shared_ptr<const std::string> reportBytes() {
  // The lambda runs once per process, and later calls return the same shared text. The repository
  // is two directory levels above this file, and the generator lives beside the repository under
  // shared/tools. An existing file is reused as it is, and a generator exit status other than zero
  // throws.
  static std::shared_ptr<const std::string> bytes = [] {
    const fs::path repo = fs::path(__FILE__).parent_path().parent_path();
    const fs::path file = repo / "build" / "marks_bench_1m.orvweb";
    if (!fs::exists(file)) {
      const fs::path gen = repo.parent_path() / "shared" / "tools" / "gen_report.py";
      const std::string cmd = "python3 '" + gen.string() + "' --lines 1000000 -o '" + file.string() + "'";
      if (std::system(cmd.c_str()) != 0) throw std::runtime_error("cannot generate " + file.string());
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return std::make_shared<const std::string>(s.str());
  }();
  return bytes;
}

// Every load in this file goes through here with the same bytes and the same third argument, so
// the benchmarks compare like with like.
LoadedReport load(ReportProfile& profile) { return orv::LoadReportBytes(reportBytes(), profile, true); }

// The fields are built in declaration order, and that order is needed: load fills profile before
// markPageLength reads it, and marks are computed from report.display only after report exists.
struct Loaded {
  ReportProfile profile;
  LoadedReport report = load(profile);
  int pageLength = orv::markPageLength(profile);
  PageMarks marks{report.display, pageLength};
};
// Built on the first call and shared by BM_ComputeMarks, BM_TypeAndRecompute, BM_VisibleAt and
// printRatios, so the cost of building it falls outside their timed loops.
const Loaded& loaded() {
  static Loaded l;
  return l;
}

void BM_LoadReport(benchmark::State& state) {
  for (auto _ : state) {
    ReportProfile p;
    benchmark::DoNotOptimize(load(p));
  }
}
BENCHMARK(BM_LoadReport)->Unit(benchmark::kMillisecond);

// Times the whole open path: load, hand the display lines to a DisplayText by moving them, compute
// the marks, then query the first screen.
void BM_OpenToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    ReportProfile p;
    LoadedReport r = load(p);
    orv::DisplayText text;
    text.assign(r.bytes, std::move(r.display));
    PageMarks marks;
    marks.update(text, orv::markPageLength(p));
    benchmark::DoNotOptimize(marks.visible(0, kRowsThatFit));
  }
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ComputeMarks(benchmark::State& state) {
  const Loaded& l = loaded();
  // The counter comes from the shared instance, not from the objects built in the loop, which are
  // discarded.
  for (auto _ : state) benchmark::DoNotOptimize(PageMarks(l.report.display, l.pageLength));
  state.counters["marks"] = static_cast<double>(l.marks.marks().size());
}
BENCHMARK(BM_ComputeMarks)->Unit(benchmark::kMillisecond);

// Typing one character, then the recomputation the next repaint does.
void BM_TypeAndRecompute(benchmark::State& state) {
  const Loaded& l = loaded();
  orv::DisplayText text;
  // Here l is const, so the display is passed as it stands instead of being moved as in
  // BM_OpenToFirstPaint.
  text.assign(l.report.bytes, l.report.display);
  PageMarks marks;
  marks.update(text, l.pageLength);
  // Every iteration inserts "x" at column 0 of the middle line, so that line grows by one
  // character per iteration before the marks are updated.
  const size_t line = text.lineCount() / 2;
  for (auto _ : state) {
    text.replace({line, 0}, {line, 0}, "x");
    marks.update(text, l.pageLength);
    benchmark::DoNotOptimize(marks.visible(line, kRowsThatFit));
  }
}
BENCHMARK(BM_TypeAndRecompute)->Unit(benchmark::kMillisecond);

void BM_VisibleAt(benchmark::State& state) {
  const Loaded& l = loaded();
  const size_t n = l.report.display.size();
  // For n display lines, argument 0 starts at row 0, 1 starts at the last full screen n - 60, and
  // 2 starts at n + 600, past the end.
  const size_t first = state.range(0) == 0 ? 0 : state.range(0) == 1 ? n - kRowsThatFit : n + 10 * kRowsThatFit;
  for (auto _ : state) benchmark::DoNotOptimize(l.marks.visible(first, kRowsThatFit));
}
BENCHMARK(BM_VisibleAt)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"start0_end1_past2"});

// Makes runs timings of inner calls each and returns the smallest mean time per call. For example,
// runs = 5 and inner = 100000 gives five means, each a total divided by 100000, and keeps the
// lowest. The starting value 1e9 is larger than any real timing.
template <class F>
double bestSeconds(int runs, int inner, F f) {
  double best = 1e9;
  for (int r = 0; r < runs; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < inner; ++i) f();
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count() / inner);
  }
  return best;
}

void printRatios() {
  const Loaded& l = loaded();
  const size_t n = l.report.display.size();
  // Interleaved, best of five: the machine is shared, and a cold first run would favour either side.
  double loadTime = 1e9, openTime = 1e9;
  for (int r = 0; r < 5; ++r) {
    // With runs = 1 and inner = 1, each call is a single timing, and the loop of five keeps the
    // minimum for each side.
    loadTime = std::min(loadTime, bestSeconds(1, 1, [] {
                          ReportProfile p;
                          benchmark::DoNotOptimize(load(p));
                        }));
    openTime =
        std::min(openTime, bestSeconds(1, 1, [] {
                   ReportProfile p;
                   LoadedReport r = load(p);
                   // This open path builds PageMarks straight from the display, without a
                   // DisplayText.
                   benchmark::DoNotOptimize(PageMarks(r.display, orv::markPageLength(p)).visible(0, kRowsThatFit));
                 }));
  }
  const double atStart = bestSeconds(5, 100000, [&] { benchmark::DoNotOptimize(l.marks.visible(0, kRowsThatFit)); });
  const double atEnd =
      bestSeconds(5, 100000, [&] { benchmark::DoNotOptimize(l.marks.visible(n - kRowsThatFit, kRowsThatFit)); });
  std::printf("display lines: %zu, marks: %zu\n", n, l.marks.marks().size());
  // The limits are only printed: the program returns 0 whatever the ratios are.
  std::printf("open to first paint / load: %.2f (limit 2)\n", openTime / loadTime);
  std::printf("repaint marks at end / at start: %.2f (limit 2)\n", atEnd / atStart);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Arguments that Google Benchmark does not know end the run with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  reportBytes();  // generating the workload is no part of any timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs after Shutdown and times with steady_clock itself, so its figures are not part of the
  // benchmark table.
  printRatios();
  return 0;
}
