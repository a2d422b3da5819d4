// Replays the saved inputs of every fuzz target through its body: the
// regressions (inputs that once crashed or broke a property) and the seeds.
// Under the asan preset this is where a regression's fault would show again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace fs = std::filesystem;

namespace {

// Root of the corpus and regressions folders, one subfolder per target, set at build time through
// ORV_FUZZ_DIR.
const fs::path kFuzzDir = ORV_FUZZ_DIR;

std::vector<std::string> targetNames() {
  std::vector<std::string> names;
  // Names come in the registry's iteration order and also become the test names in the
  // instantiation below.
  for (const auto& [name, body] : orv::fuzz::targets()) names.push_back(name);
  return names;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // Reads the whole file in binary, so the bytes reach the target unchanged.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> savedInputs(const std::string& folder, const std::string& target) {
  std::vector<fs::path> files;
  const fs::path dir = kFuzzDir / folder / target;
  // A missing folder gives no inputs rather than an error.
  if (!fs::is_directory(dir)) return files;
  // Walks nested folders too; file names starting with a dot are skipped.
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
  return files;
}

// Fails for any entry in either folder that is not a directory or has no target of that name.
TEST(FuzzSavedInputs, EveryFolderNamesATarget) {
  for (const char* folder : {"corpus", "regressions"}) {
    if (!fs::is_directory(kFuzzDir / folder)) continue;
    for (const auto& e : fs::directory_iterator(kFuzzDir / folder)) {
      SCOPED_TRACE(e.path().string());
      EXPECT_TRUE(e.is_directory());
      EXPECT_EQ(orv::fuzz::targets().count(e.path().filename().string()), 1u)
          << "no fuzz target of that name; the inputs would never be replayed";
    }
  }
}

class FuzzReplay : public testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, SavedInputsPass) {
  const orv::fuzz::TargetBody body = orv::fuzz::targets().at(GetParam());
  size_t replayed = 0;
  // Regressions run before seeds. An exception from the body is recorded as a failure, and the
  // remaining inputs still run.
  for (const char* folder : {"regressions", "corpus"}) {
    for (const fs::path& input : savedInputs(folder, GetParam())) {
      SCOPED_TRACE(input.string());
      const std::string bytes = readFile(input);
      try {
        body(bytes);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
      ++replayed;
    }
  }
  // Every target needs at least one saved input across both folders.
  EXPECT_GT(replayed, 0u) << "a target without seeds";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(targetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
