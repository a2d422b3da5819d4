// libFuzzer target: the JPEG checks and the logo's bitmap conversion (libjpeg
// behind our error exit) and the pre-pass over a report copy take any bytes
// without crashing, reading past the end or looping.
//   cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DORV_BUILD_FUZZ=ON && cmake --build build/fuzz
//   build/fuzz/fuzz/pdf_jpeg_info_fuzz -max_len=4096 CORPUS   (seed it with tests/data/pdf/*.jpg)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/errors.h"
#include "core/image/bitmap.h"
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
    // Small images only: the bitmap of a forged huge size is a legitimate allocation, not a fault.
    if (static_cast<size_t>(info.width) * static_cast<size_t>(info.height) <= (1u << 20)) {
      const std::string bmp = orv::image::jpegToBitmap(bytes, "fuzz.jpg");
      const size_t stride = (static_cast<size_t>(info.width) * 3 + 3) / 4 * 4;
      if (bmp.size() != 54 + stride * static_cast<size_t>(info.height)) __builtin_trap();
    }
  } catch (const orv::OrvError&) {
  }
  BytesSource copy(bytes);
  orv::pdf::pdfPrePass(copy, 65);
  return 0;
}
