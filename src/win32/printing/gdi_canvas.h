// The page canvas on a printer device context.
#pragma once

#include <windows.h>

#include "platform/canvas.h"
#include "win32/win_handles.h"

namespace orv::win {

/// The font every canvas made from now on starts with (a form's default font);
/// the viewer sets it once at creation.
void setDefaultCanvasFont(const std::string& name, int cellHeight);

/// Draws on a DC it does not own. Like a form's canvas it starts with a white
/// solid brush, a black pen and the device's font; text cells take the
/// brush's background unless the brush is clear.
class GdiCanvas : public platform::Canvas {
 public:
  explicit GdiCanvas(HDC dc);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  /// Selects the canvas's font, pen and brush again: a new page may start
  /// with the device's defaults.
  void reapply();

  void setFont(const std::string& name, int cellHeight, bool bold) override;
  void textOut(int x, int y, const std::string& text) override;
  int textWidth(const std::string& text) override;
  int textHeight(const std::string& text) override;
  void setPenColor(platform::Color c) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void setBrushColor(platform::Color c) override;
  void setBrushStyle(platform::BrushStyle s) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  bool stretchBitmap(int x, int y, int width, int height, const platform::DeviceIndependentBitmap& dib) override;

 private:
  SIZE extent(const std::string& text);
  void makeBrush();

  HDC dc_;
  HGDIOBJ oldFont_, oldPen_, oldBrush_;
  GdiObject<HFONT> font_;
  GdiObject<HPEN> pen_;
  GdiObject<HBRUSH> brush_;
  platform::Color brushColor_{255, 255, 255};
  platform::BrushStyle brushStyle_ = platform::BrushStyle::Solid;
  // The text background last set on the DC.
  bool bkValid_ = false, bkClear_ = false;
  platform::Color bkColor_;
};

}  // namespace orv::win
