// Win32: GDI drawing and StretchDIBits on the printer's DC.
#include "win32/printing/gdi_canvas.h"

#include <vector>

#include "win32/win_text.h"

namespace orv::win {

namespace {

COLORREF rgb(platform::Color c) { return RGB(c.r, c.g, c.b); }

struct DefaultFont {
  std::string name;
  int cellHeight = 0;
};
// One default font is shared by every canvas in the process, so setDefaultCanvasFont affects only
// canvases constructed after it.
DefaultFont& defaultFont() {
  static DefaultFont font;
  return font;
}

}  // namespace

void setDefaultCanvasFont(const std::string& name, int cellHeight) { defaultFont() = {name, cellHeight}; }

// The DC's current font, pen and brush are recorded before any is replaced, so the destructor can
// hand the DC back as it was.
GdiCanvas::GdiCanvas(HDC dc)
    : dc_(dc),
      oldFont_(GetCurrentObject(dc, OBJ_FONT)),
      oldPen_(GetCurrentObject(dc, OBJ_PEN)),
      oldBrush_(GetCurrentObject(dc, OBJ_BRUSH)),
      pen_(CreatePen(PS_SOLID, 1, RGB(0, 0, 0))) {
  makeBrush();
  // Without a default font, the canvas keeps whatever font the DC had.
  if (!defaultFont().name.empty()) setFont(defaultFont().name, defaultFont().cellHeight, false);
  // reapply also clears the cached text background, so the first textOut sets it.
  reapply();
}

GdiCanvas::~GdiCanvas() {
  // Ours are deleted with the members, so the DC must not hold them then.
  SelectObject(dc_, oldFont_);
  SelectObject(dc_, oldPen_);
  SelectObject(dc_, oldBrush_);
}

void GdiCanvas::reapply() {
  bkValid_ = false;
  // TA_TOP makes y the top of the text cell. TA_NOUPDATECP keeps TextOutW from moving the current
  // position that moveTo and lineTo use.
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SetTextColor(dc_, RGB(0, 0, 0));
  if (font_.get()) SelectObject(dc_, font_.get());
  SelectObject(dc_, pen_.get());
  SelectObject(dc_, brush_.get() ? static_cast<HGDIOBJ>(brush_.get()) : GetStockObject(NULL_BRUSH));
}

void GdiCanvas::setFont(const std::string& name, int cellHeight, bool bold) {
  std::wstring face = widen(name);
  HFONT f =
      CreateFontW(cellHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  // When the font cannot be made, the previous one stays. The new one is selected before the old
  // one is freed, so the DC never holds a deleted font.
  if (!f) return;
  SelectObject(dc_, f);
  font_.reset(f);
}

SIZE GdiCanvas::extent(const std::string& text) {
  std::wstring w = widenText(text);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &size);
  return size;
}

void GdiCanvas::textOut(int x, int y, const std::string& text) {
  // The background follows the brush; it is set only when it changes, as a
  // report of many lines draws them all with the same one.
  const bool clear = brushStyle_ == platform::BrushStyle::Clear;
  // Worked example: after setBrushColor to grey with a solid brush, bkColor_ differs from
  // brushColor_, so the next line sets OPAQUE with grey. Later lines with the same brush skip both
  // calls.
  if (!bkValid_ || clear != bkClear_ || (!clear && !(brushColor_ == bkColor_))) {
    if (clear) {
      SetBkMode(dc_, TRANSPARENT);
    } else {
      SetBkMode(dc_, OPAQUE);
      SetBkColor(dc_, rgb(brushColor_));
    }
    bkValid_ = true;
    bkClear_ = clear;
    bkColor_ = brushColor_;
  }
  std::wstring w = widenText(text);
  TextOutW(dc_, x, y, w.c_str(), static_cast<int>(w.size()));
}

int GdiCanvas::textWidth(const std::string& text) { return extent(text).cx; }
int GdiCanvas::textHeight(const std::string& text) { return extent(text).cy; }

void GdiCanvas::setPenColor(platform::Color c) {
  HPEN p = CreatePen(PS_SOLID, 1, rgb(c));
  if (!p) return;
  SelectObject(dc_, p);
  pen_.reset(p);
}

void GdiCanvas::moveTo(int x, int y) { MoveToEx(dc_, x, y, nullptr); }
void GdiCanvas::lineTo(int x, int y) { LineTo(dc_, x, y); }

void GdiCanvas::makeBrush() {
  // A clear brush is the stock one, which is never deleted.
  HBRUSH b = brushStyle_ == platform::BrushStyle::Solid ? CreateSolidBrush(rgb(brushColor_)) : nullptr;
  // The new brush is selected before the old brush_ is reset, so the DC never holds a deleted
  // brush.
  SelectObject(dc_, b ? static_cast<HGDIOBJ>(b) : GetStockObject(NULL_BRUSH));
  brush_.reset(b);
}

void GdiCanvas::setBrushColor(platform::Color c) {
  brushColor_ = c;
  makeBrush();
}

void GdiCanvas::setBrushStyle(platform::BrushStyle s) {
  brushStyle_ = s;
  makeBrush();
}

// Drawn with the current pen and brush. With a clear brush, only the outline appears.
void GdiCanvas::rectangle(int x1, int y1, int x2, int y2) { Rectangle(dc_, x1, y1, x2, y2); }

bool GdiCanvas::stretchBitmap(int x, int y, int width, int height, const platform::DeviceIndependentBitmap& dib) {
  const int bpp = dib.bitsPerPixel;
  if (dib.width <= 0 || dib.height <= 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) return false;
  // The bits must cover every padded row, or StretchDIBits would read past them.
  const unsigned long long stride = ((static_cast<unsigned long long>(dib.width) * bpp + 31) / 32) * 4;
  if (dib.bits.size() < stride * static_cast<unsigned long long>(dib.height)) return false;
  // A palettized bitmap needs between 1 and 2^bpp colours, at most 16 at 4 bits. A 24- or 32-bit
  // bitmap may have none.
  if (bpp <= 8 && (dib.palette.empty() || dib.palette.size() > (1u << bpp))) return false;

  std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + dib.palette.size() * sizeof(RGBQUAD));
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = dib.width;
  // A positive height makes the bits bottom-up, so the first row in dib.bits is the image's bottom
  // row.
  header->biHeight = dib.height;
  header->biPlanes = 1;
  header->biBitCount = static_cast<WORD>(bpp);
  header->biCompression = BI_RGB;
  header->biClrUsed = static_cast<DWORD>(dib.palette.size());
  auto* colours = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
  for (std::size_t i = 0; i < dib.palette.size(); ++i)
    colours[i] = RGBQUAD{dib.palette[i].b, dib.palette[i].g, dib.palette[i].r, 0};
  int lines = StretchDIBits(dc_, x, y, width, height, 0, 0, dib.width, dib.height, dib.bits.data(),
                            reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  // StretchDIBits returns the number of scan lines copied, so 0 or GDI_ERROR counts as failure.
  return lines != 0 && lines != static_cast<int>(GDI_ERROR);
}

}  // namespace orv::win
