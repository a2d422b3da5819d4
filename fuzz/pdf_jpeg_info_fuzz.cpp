// libFuzzer target: the JPEG marker reader and the pre-pass over a report
// copy take any bytes without crashing, reading past the end or looping.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I src fuzz/pdf_jpeg_info_fuzz.cpp \
//     src/core/pdf/*.cpp src/core/app/{text,errors,names,lines,dispatch}.cpp src/core/viewer/*.cpp -o jpeg_fuzz
//   ./jpeg_fuzz -max_len=4096 CORPUS   (seed it with tests/data/pdf/*.jpg)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/errors.h"
#include "core/pdf/jpeg_info.h"
#include "core/pdf/report_to_pdf.h"

namespace {

class BytesSource : public orv::pdf::ByteSource {
 public:
  explicit BytesSource(std::string_view b) : b_(b) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = std::min(size, b_.size() - pos_);
    b_.copy(buffer, n, pos_);
    pos_ += n;
    return n;
  }

 private:
  std::string_view b_;
  size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    orv::pdf::JpegInfo info = orv::pdf::readJpegInfo(bytes, "fuzz.jpg");
    if (info.width <= 0 || info.height <= 0) __builtin_trap();
  } catch (const orv::OrvError&) {
  }
  BytesSource copy(bytes);
  orv::pdf::pdfPrePass(copy, 65);
  return 0;
}
