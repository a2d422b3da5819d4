// The output-file rule on the standard library's implementation, the one the
// tools and benchmarks write with: nothing reaches the target's name before
// commit, an abandoned file leaves no trace, a commit replaces the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/errors.h"
#include "native/std_files.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the temp directory, named with the process id and removed at
// the end. The target is rel.csv inside it.
struct OutputFileTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("orv_output_" + std::to_string(::getpid()));
  std::string target = (dir / "rel.csv").string();

  OutputFileTest() { fs::create_directories(dir); }
  ~OutputFileTest() override { fs::remove_all(dir); }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts the folder's entries, to see that no temporary file is left beside the target.
  size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
};

TEST_F(OutputFileTest, TargetAppearsOnlyOnCommitAndReplacesTheOldFile) {
  // The old contents are longer than the new ones, so any old bytes kept past the new end would
  // show.
  std::ofstream(target) << "old contents, longer than the new ones";
  auto out = createStdOutputFile(target);
  out->write("a;b\r\n");
  out->write("c;d\r\n");
  EXPECT_EQ(read(target), "old contents, longer than the new ones");
  out->commit();
  EXPECT_EQ(read(target), "a;b\r\nc;d\r\n");
  out.reset();
  EXPECT_EQ(entries(), 1u) << "no temporary file left";
}

TEST_F(OutputFileTest, AbandonedFileLeavesTheTargetAsItWas) {
  std::ofstream(target) << "previous export";
  {
    auto out = createStdOutputFile(target);
    // Leaving the scope destroys the output file without a commit.
    out->write("half of it");
  }
  EXPECT_EQ(read(target), "previous export");
  EXPECT_EQ(entries(), 1u);
}

// The rename at commit fails because a folder with something in it holds the target's name. The
// error names the target, and the folder stays as it was.
TEST_F(OutputFileTest, CommitThatCannotRenameFailsAndLeavesNoTemporaryFile) {
  fs::create_directories(dir / "rel.csv" / "inside");  // a folder holds the name
  {
    auto out = createStdOutputFile(target);
    out->write("a;b\r\n");
    try {
      out->commit();
      FAIL() << "no error";
    } catch (const OrvError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + target + "\". ", 0), 0u) << e.what();
    }
  }
  EXPECT_TRUE(fs::is_directory(dir / "rel.csv" / "inside"));
  EXPECT_EQ(entries(), 1u) << "no temporary file left";
}

TEST_F(OutputFileTest, FolderThatDoesNotExistIsReportedWithTheTargetsName) {
  const std::string missing = (dir / "nope" / "rel.pdf").string();
  try {
    createStdOutputFile(missing);
    FAIL() << "no error";
  } catch (const OrvError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + missing + "\". ", 0), 0u) << e.what();
  }
  // A failed create does not make the missing folder.
  EXPECT_FALSE(fs::exists(dir / "nope"));
}

}  // namespace
}  // namespace orv
