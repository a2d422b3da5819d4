// An in-memory OutputFiles that puts a file into MemoryFiles only on commit,
// and can be told to fail the way a full disk or a locked folder does.
#pragma once

#include <algorithm>
#include <optional>

#include "core/base/errors.h"
#include "core/documents/output_file.h"
#include "support/fakes.h"

namespace orv::test {

class MemoryOutputFiles : public OutputFiles {
 public:
  explicit MemoryOutputFiles(MemoryFiles& files) : files_(files) {}

  std::optional<std::string> refuseCreate;    ///< reason given when creating fails
  std::optional<size_t> failAfterBytes;       ///< a write fails once this much was written
  size_t largestWrite = 0;
  int abandoned = 0;                          ///< files dropped without commit

  std::unique_ptr<OutputFile> create(const std::string& path) override {
    if (refuseCreate) throw cannotCreateFile(path, *refuseCreate);
    return std::make_unique<File>(*this, path);
  }

 private:
  class File : public OutputFile {
   public:
    File(MemoryOutputFiles& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
    ~File() override {
      if (!committed_) ++owner_.abandoned;
    }
    void write(std::string_view bytes) override {
      owner_.largestWrite = std::max(owner_.largestWrite, bytes.size());
      if (owner_.failAfterBytes && data_.size() + bytes.size() > *owner_.failAfterBytes)
        throw cannotCreateFile(path_, "Espa\xE7o insuficiente no disco");
      data_.append(bytes);
    }
    void commit() override {
      owner_.files_.files[path_] = std::move(data_);
      committed_ = true;
    }

   private:
    MemoryOutputFiles& owner_;
    std::string path_;
    std::string data_;
    bool committed_ = false;
  };

  MemoryFiles& files_;
};

}  // namespace orv::test
