/*
 * Reads the logo file and decodes it as a BMP. The 14-byte file header and an info header of at
 * least 40 bytes give the offsets, sizes and format. Any palette is copied entry by entry, and the
 * pixel rows are stored bottom-up. parseBmp only answers true or false, and loadLogoBitmap turns a
 * missing, unreadable or unparsable file into an OrvError naming the path.
 */
#include "core/printing/logo_bitmap.h"

#include <cstdint>
#include <cstring>

#include "core/base/errors.h"

namespace orv {

namespace {

// Reads a little-endian value: bytes at+3 down to at are shifted in, so 01 00 00 00 gives 1. Every
// offset read is below 54, which the size check covers.
std::uint32_t u32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}
std::uint16_t u16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::string cannotLoad(const std::string& path, const char* why) {
  return "N\xE3o foi poss\xEDvel carregar o logotipo \"" + path + "\". " + why;
}

}  // namespace

bool parseBmp(std::string_view b, platform::DeviceIndependentBitmap& out) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint32_t bitsAt = u32(b, 10);
  const std::uint32_t headerSize = u32(b, 14);
  // A header shorter than 40 bytes would not hold the fields read at offsets 18 to 49.
  if (headerSize < 40 || 14ull + headerSize > b.size()) return false;
  const auto width = static_cast<std::int32_t>(u32(b, 18));
  const auto rawHeight = static_cast<std::int32_t>(u32(b, 22));
  const int bpp = u16(b, 28);
  const std::uint32_t compression = u32(b, 30);
  std::uint32_t colours = u32(b, 46);
  if (u16(b, 26) != 1 || compression != 0) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  // INT32_MIN is refused because its negation does not fit. With both sides capped at 30000,
  // stride * height stays far within 64 bits.
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || width > 30000) return false;
  const bool topDown = rawHeight < 0;
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  if (height > 30000) return false;

  out = {};
  if (bpp <= 8) {
    // A count of 0 means a full palette, for example 256 entries at 8 bits per pixel. A count
    // above 2^bpp is refused.
    if (colours == 0) colours = 1u << bpp;
    if (colours > (1u << bpp)) return false;
    const std::uint64_t paletteAt = 14ull + headerSize;
    if (paletteAt + colours * 4ull > b.size()) return false;
    for (std::uint32_t i = 0; i < colours; ++i) {
      const std::size_t at = static_cast<std::size_t>(paletteAt + i * 4ull);
      // Each 4-byte entry is taken as bytes at+2, at+1, at; for the BMP's blue-green-red order,
      // that is red, green, blue.
      out.palette.push_back({static_cast<std::uint8_t>(b[at + 2]), static_cast<std::uint8_t>(b[at + 1]),
                             static_cast<std::uint8_t>(b[at])});
    }
  }
  // Rows are padded to 4 bytes. For example, width 10 at 24 bpp is 240 bits, and (240 + 31) / 32 *
  // 4 = 32 bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
  const std::uint64_t size = stride * static_cast<std::uint64_t>(height);
  // The check subtracts instead of adding so that bitsAt + size cannot overflow.
  if (bitsAt > b.size() || size > b.size() - bitsAt) return false;
  out.width = width;
  out.height = static_cast<int>(height);
  out.bitsPerPixel = bpp;
  out.bits.resize(static_cast<std::size_t>(size));
  const char* src = b.data() + bitsAt;
  if (!topDown) {
    std::memcpy(out.bits.data(), src, static_cast<std::size_t>(size));
  } else {
    // Top-down rows are reversed, so row 0 of the result is the source's last row, keeping the
    // output bottom-up.
    for (std::int64_t row = 0; row < height; ++row)
      std::memcpy(out.bits.data() + static_cast<std::size_t>(row * static_cast<std::int64_t>(stride)),
                  src + static_cast<std::size_t>((height - 1 - row) * static_cast<std::int64_t>(stride)),
                  static_cast<std::size_t>(stride));
  }
  return true;
}

platform::DeviceIndependentBitmap loadLogoBitmap(platform::Files& files, const std::string& path) {
  if (!files.fileExists(path)) throw OrvError(cannotLoad(path, "O arquivo n\xE3o foi encontrado"));
  auto bytes = files.readAll(path);
  platform::DeviceIndependentBitmap dib;
  // A file that cannot be read gets the same message as an invalid bitmap.
  if (!bytes || !parseBmp(*bytes, dib)) throw OrvError(cannotLoad(path, "O arquivo n\xE3o \xE9 um bitmap v\xE1lido"));
  return dib;
}

}  // namespace orv
