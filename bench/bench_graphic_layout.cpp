// Building the page printer's drawing operations of a large report against
// loading it (read, control-line scan, page alignment).
//
//   bench_graphic_layout REPORT   timings of both and their ratio (target <= 2)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "bench_support.h"
#include "core/printing/graphic_layout.h"
#include "core/viewer/report_loader.h"

namespace {

using orv::bench::RatioReporter;
using orv::bench::readFile;

std::string g_path;

void BM_LoadReport(benchmark::State& state) {
  for (auto _ : state) {
    orv::ReportProfile profile;
    orv::LoadedReport r = orv::LoadReportBytes(readFile(g_path), profile, true);
    benchmark::DoNotOptimize(r.display.data());
  }
}

void BM_GraphicDrawList(benchmark::State& state) {
  orv::ReportProfile profile;
  orv::LoadedReport r = orv::LoadReportBytes(readFile(g_path), profile, true);
  // A landscape A4 page of a 600-dpi printer with the logo enabled.
  orv::GraphicLayoutInput in;
  in.metrics = {6814, 4760, 288, 201, 600, 100, 100};
  in.cellHeight = 67;
  in.heightOfA = 67;
  in.blockWidth = 5000;
  in.logoEnabled = true;
  in.logoWidth = 600;
  in.logoHeight = 236;
  for (auto _ : state) {
    orv::DrawList list = orv::graphicDrawList(r.report, profile, in);
    benchmark::DoNotOptimize(list.ops.data());
  }
  state.counters["ops"] = static_cast<double>(orv::graphicDrawList(r.report, profile, in).ops.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2) {
    std::cerr << "usage: bench_graphic_layout REPORT\n";
    return 2;
  }
  g_path = argv[1];
  benchmark::RegisterBenchmark("LoadReport", BM_LoadReport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  benchmark::RegisterBenchmark("GraphicDrawList", BM_GraphicDrawList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double load = reporter.seconds["LoadReport"], layout = reporter.seconds["GraphicDrawList"];
  std::printf("load %.3f s, draw list %.3f s, ratio %.2f (target <= 2)\n", load, layout, layout / load);
  return 0;
}
