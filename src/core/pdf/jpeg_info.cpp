#include "core/pdf/jpeg_info.h"

#include <cstdint>

#include "core/base/errors.h"

namespace orv::pdf {

namespace {

OrvError notJpeg(const std::string& name) {
  return OrvError("A imagem \"" + name + "\" n\xE3o \xE9 um arquivo JPEG v\xE1lido");
}
OrvError truncated(const std::string& name) {
  return OrvError("A imagem JPEG \"" + name + "\" est\xE1 incompleta");
}

bool isFrameHeader(std::uint8_t m) {
  // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}
bool hasNoLength(std::uint8_t m) { return m == 0x01 || (m >= 0xD0 && m <= 0xD9); }

class Reader {
 public:
  Reader(std::string_view b, const std::string& name) : b_(b), name_(name) {}
  bool atEnd() const { return p_ >= b_.size(); }
  std::uint8_t byte() {
    if (atEnd()) throw truncated(name_);
    return static_cast<std::uint8_t>(b_[p_++]);
  }
  int word() {
    int hi = byte();
    return hi << 8 | byte();
  }
  void skip(size_t n) {
    if (n > b_.size() - p_) throw truncated(name_);
    p_ += n;
  }
  std::string_view peek(size_t n) const { return b_.substr(p_, n); }
  /// The next marker code: extraneous bytes and fill bytes (0xFF) are passed over.
  std::uint8_t marker() {
    for (;;) {
      while (byte() != 0xFF) {
      }
      std::uint8_t m;
      do m = byte();
      while (m == 0xFF);
      if (m != 0x00) return m;
    }
  }
  /// Passes over entropy-coded data up to the next marker that is not a
  /// restart marker, and returns it.
  std::uint8_t afterScan() {
    for (;;) {
      std::uint8_t m = marker();
      if (m < 0xD0 || m > 0xD7) return m;
    }
  }

 private:
  std::string_view b_;
  const std::string& name_;
  size_t p_ = 0;
};

}  // namespace

JpegInfo readJpegInfo(std::string_view bytes, const std::string& name) {
  if (bytes.size() < 2 || static_cast<std::uint8_t>(bytes[0]) != 0xFF || static_cast<std::uint8_t>(bytes[1]) != 0xD8)
    throw notJpeg(name);
  Reader r(bytes, name);
  r.skip(2);
  JpegInfo info;
  bool frame = false;
  std::uint8_t m = r.marker();
  for (;;) {
    if (m == 0xD9) break;  // end of image
    if (hasNoLength(m)) {
      m = r.marker();
      continue;
    }
    const int length = r.word();
    if (length < 2) throw notJpeg(name);
    const size_t body = static_cast<size_t>(length - 2);
    if (isFrameHeader(m) && !frame) {
      if (body < 6) throw notJpeg(name);
      std::string_view h = r.peek(6);
      if (h.size() < 6) throw truncated(name);
      auto u = [&](int i) { return static_cast<int>(static_cast<std::uint8_t>(h[static_cast<size_t>(i)])); };
      info.height = u(1) << 8 | u(2);
      info.width = u(3) << 8 | u(4);
      info.components = u(5);
      frame = true;
    } else if (m == 0xEE && body >= 5 && r.peek(5) == "Adobe") {
      info.adobe = true;
    }
    r.skip(body);
    if (m == 0xDA) {
      if (!frame) throw notJpeg(name);
      m = r.afterScan();
    } else {
      m = r.marker();
    }
  }
  if (!frame || info.width <= 0 || info.height <= 0) throw notJpeg(name);
  if (info.components != 1 && info.components != 3 && info.components != 4)
    throw OrvError("A imagem JPEG \"" + name + "\" tem " + std::to_string(info.components) +
                   " componentes de cor; s\xF3 1, 3 ou 4 s\xE3o aceitos");
  return info;
}

const char* pdfColorSpace(const JpegInfo& info) {
  switch (info.components) {
    case 1:
      return "/DeviceGray";
    case 4:
      return "/DeviceCMYK";
    default:
      return "/DeviceRGB";
  }
}

}  // namespace orv::pdf
