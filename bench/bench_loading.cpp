// Loading a large report (read, control-line scan, page alignment) against
// the baseline of reading the file and splitting it into line views.
//
//   bench_loading REPORT            timings of both and their ratio
//   bench_loading --memory REPORT   peak memory of one load against the file size
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "bench_support.h"
#include "core/base/lines.h"
#include "core/viewer/report_loader.h"

namespace {

using orv::bench::RatioReporter;
using orv::bench::readFile;

std::string g_path;

void BM_ReadAndSplit(benchmark::State& state) {
  for (auto _ : state) {
    auto bytes = readFile(g_path);
    orv::LineSplit split = orv::splitLines(*bytes);
    benchmark::DoNotOptimize(split.lines.data());
  }
}

void BM_LoadReport(benchmark::State& state) {
  for (auto _ : state) {
    orv::ReportProfile profile;
    orv::LoadedReport r = orv::LoadReportBytes(readFile(g_path), profile, true);
    benchmark::DoNotOptimize(r.display.data());
  }
}

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--memory") {
    g_path = argv[2];
    const long before = peakKb();
    orv::ReportProfile profile;
    orv::LoadedReport r;
    try {
      r = orv::LoadReportBytes(readFile(g_path), profile, true);
    } catch (const std::bad_alloc&) {
      // What the viewer says when the memory runs out, instead of dying
      // (UTF-8 here: a terminal reads it).
      std::printf("Mem\xC3\xB3ria insuficiente para abrir o arquivo %s (peak %.1f MB)\n", g_path.c_str(),
                  static_cast<double>(peakKb()) * 1024 / 1e6);
      return 3;
    }
    const double fileMb = static_cast<double>(r.bytes->size()) / 1e6;
    const double peakMb = static_cast<double>(peakKb()) * 1024 / 1e6;
    std::printf("file %.1f MB, %zu lines; peak memory %.1f MB (process before load %.1f MB): %.2fx the file\n", fileMb,
                r.report.size(), peakMb, static_cast<double>(before) * 1024 / 1e6, peakMb / fileMb);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (argc < 2) {
    std::cerr << "usage: bench_loading [--memory] REPORT\n";
    return 2;
  }
  g_path = argv[1];
  benchmark::RegisterBenchmark("ReadAndSplit", BM_ReadAndSplit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  benchmark::RegisterBenchmark("LoadReport", BM_LoadReport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double base = reporter.seconds["ReadAndSplit"], load = reporter.seconds["LoadReport"];
  std::printf("read+split %.3f s, load %.3f s, ratio %.2f (target <= 3)\n", base, load, load / base);
  return 0;
}
