// What the ratio benchmarks share: the report file read whole, and a reporter
// that keeps each benchmark's time per iteration for the closing ratio line.
#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv::bench {

inline std::shared_ptr<const std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  auto data = std::make_shared<std::string>();
  in.seekg(0, std::ios::end);
  data->resize(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(data->data(), static_cast<std::streamsize>(data->size()));
  return data;
}

// Seconds per iteration, by benchmark name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration) seconds[r.run_name.function_name] = r.GetAdjustedRealTime() / 1e3;
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace orv::bench
