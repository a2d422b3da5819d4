/*
 * Backs the output-file and PDF-file interfaces with stdio for the native tests. Output is written
 * under a temporary name and renamed over the target only on commit. Each PDF source owns the
 * FILE* it reads and closes it when destroyed. Failures become OrvError values that name the path.
 */
#include "native/std_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/base/errors.h"

namespace orv {

namespace {

class StdOutputFile final : public platform::OutputFile {
 public:
  StdOutputFile(std::FILE* f, std::string target, std::string temp)
      : f_(f), target_(std::move(target)), temp_(std::move(temp)) {}
  // Unless commit succeeded, the temporary file is removed, so an abandoned or failed write never
  // replaces the target.
  ~StdOutputFile() override {
    if (f_) std::fclose(f_);
    if (!committed_) std::remove(temp_.c_str());
  }
  void write(std::string_view bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) fail(errno);
  }
  // The handle is cleared before fclose, so the destructor does not close it again even when
  // fclose fails. committed_ is set only after the rename, so a failed rename still leaves the
  // temporary file to be removed.
  void commit() override {
    std::FILE* f = f_;
    f_ = nullptr;
    if (std::fclose(f) != 0) fail(errno);
    std::error_code ec;
    std::filesystem::rename(temp_, target_, ec);
    if (ec) throw cannotCreateFile(target_, ec.message());
    committed_ = true;
  }

 private:
  [[noreturn]] void fail(int err) { throw cannotCreateFile(target_, std::strerror(err)); }
  std::FILE* f_;
  std::string target_, temp_;
  bool committed_ = false;
};

class StdSource final : public pdf::ByteSource {
 public:
  StdSource(std::FILE* f, std::string path) : f_(f), path_(std::move(path)) {}
  ~StdSource() override { std::fclose(f_); }
  size_t read(char* buffer, size_t size) override {
    size_t n = std::fread(buffer, 1, size, f_);
    // A short count without a stream error is end of file and is returned as is; only ferror turns
    // it into an exception.
    if (n < size && std::ferror(f_)) throw OrvError("Read error on \"" + path_ + "\". " + std::strerror(errno));
    return n;
  }

 private:
  std::FILE* f_;
  std::string path_;
};

}  // namespace

std::unique_ptr<platform::OutputFile> createStdOutputFile(const std::string& path) {
  std::string temp = platform::temporaryName(path);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) throw cannotCreateFile(path, std::strerror(errno));
  return std::make_unique<StdOutputFile>(f, path, std::move(temp));
}

namespace pdf {

bool StdPdfFiles::fileInUse(const std::string& path) {
  std::error_code ec;
  // A missing path or a directory is never in use. An existing file counts as in use when it
  // cannot be opened for update, which also covers a read-only file.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f) return true;
  std::fclose(f);
  return false;
}

std::unique_ptr<ByteSource> StdPdfFiles::openRead(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw cannotOpenFile(path, std::strerror(errno));
  return std::make_unique<StdSource>(f, path);
}

}  // namespace pdf
}  // namespace orv
