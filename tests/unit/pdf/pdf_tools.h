// The external PDF tools the tests check our files with (qpdf, mutool,
// pdftoppm, zbarimg), run through the shell. A missing tool fails the test
// with a message naming the Debian package; it is never skipped silently.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace orv::test {

/// A folder for the files the tests write, beside the test executable in the build tree.
inline std::filesystem::path pdfWorkDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pdf_test_files";
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

struct ToolResult {
  int status = -1;
  std::string output;  ///< stdout, and stderr when merged
};

/// Runs `command` with sh; stderr goes with stdout unless `mergeStderr` is
/// false, when it is dropped (tools that chatter about their environment).
inline ToolResult runTool(const std::string& command, bool mergeStderr = true) {
  ToolResult r;
  FILE* p = popen((command + (mergeStderr ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  r.status = pclose(p);
  return r;
}

inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// Asserts that `tool` is on PATH; `package` is the Debian package that brings it.
inline ::testing::AssertionResult toolPresent(const std::string& tool, const std::string& package) {
  if (runTool("command -v " + tool).status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << tool << " is not installed: apt-get install " << package
                                       << " (scripts/bootstrap installs it)";
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// qpdf --check finds no error and no warning in the file.
inline ::testing::AssertionResult qpdfClean(const std::filesystem::path& pdf) {
  if (auto present = toolPresent("qpdf", "qpdf"); !present) return present;
  ToolResult r = runTool("qpdf --check " + shellQuote(pdf.string()));
  if (r.status == 0 && r.output.find("No syntax or stream encoding errors found") != std::string::npos &&
      r.output.find("WARNING") == std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "qpdf --check " << pdf << ":\n" << r.output;
}

/// Writes `bytes` to a file named `name` in the work folder and checks it with qpdf.
inline ::testing::AssertionResult qpdfCleanBytes(const std::string& bytes, const std::string& name) {
  auto path = pdfWorkDir() / name;
  writeBytes(path, bytes);
  return qpdfClean(path);
}

inline std::string fixtureBytes(const std::string& name) {
  return readBytes(std::filesystem::path(ORV_TEST_DATA) / "pdf" / name);
}

inline std::string placeholderJpeg() {
  return readBytes(std::filesystem::path(ORV_SOURCE_DIR) / "resources/images/boleto/temp.jpg");
}

}  // namespace orv::test
