// A printer page's drawing surface in device pixels; the origin is the corner
// of the printable area. Texts are Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv::platform {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color kBlack{0, 0, 0};

enum class BrushStyle { Solid, Clear };

/// A device-independent bitmap as the printer takes it: rows bottom-up, each
/// padded to a multiple of 4 bytes; `palette` is the colour table of 1, 4 and
/// 8 bits per pixel.
struct DeviceIndependentBitmap {
  int width = 0, height = 0;
  int bitsPerPixel = 24;
  std::vector<Color> palette;
  std::vector<std::uint8_t> bits;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  /// `cellHeight` in device pixels is the cell height (ascent plus descent).
  virtual void setFont(const std::string& name, int cellHeight, bool bold) = 0;
  /// Writes the text with the top left of its cell at (x, y).
  virtual void textOut(int x, int y, const std::string& text) = 0;
  virtual int textWidth(const std::string& text) = 0;
  virtual int textHeight(const std::string& text) = 0;
  virtual void setPenColor(Color c) = 0;
  virtual void moveTo(int x, int y) = 0;
  virtual void lineTo(int x, int y) = 0;
  virtual void setBrushColor(Color c) = 0;
  virtual void setBrushStyle(BrushStyle s) = 0;
  /// Fills (with the brush) and frames (with the pen) the rectangle from
  /// (x1, y1) to (x2, y2), right and bottom edges excluded, as GDI does.
  virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
  /// Scales the whole bitmap into the rectangle at (x, y) of the given size;
  /// false when the device refused it.
  virtual bool stretchBitmap(int x, int y, int width, int height, const DeviceIndependentBitmap& dib) = 0;
};

}  // namespace orv::platform
