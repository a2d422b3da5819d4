// Win32 because the images are GDI drawings in an image list.
#include "win32/toolbar_images.h"

#include <functional>

#include "win32/win_handles.h"

namespace orv::win {

namespace {

// Pen pairs a DC with the image size so every drawing call can take coordinates on a 16-unit grid;
// `u` scales pen widths, and `px` maps grid values to pixels.
struct Pen {
  HDC dc;
  int u;  // one unit of the 16-unit design grid, in pixels (at least 1)
  int s;  // image size
  // Rounds half up, so at size 24 the grid value 15 gives 15*24/16 = 22.5, which becomes pixel 23.
  int px(double v) const { return static_cast<int>(v * s / 16.0 + 0.5); }
  void rect(double l, double t, double r, double b, COLORREF fill, COLORREF line) const {
    GdiObject<HBRUSH> br(CreateSolidBrush(fill));
    GdiObject<HPEN> pn(CreatePen(PS_SOLID, u, line));
    // Declared after the brush and pen so these scopes restore the DC's previous objects before
    // the brush and pen are deleted at scope end.
    SelectObjectScope a(dc, br.get()), b2(dc, pn.get());
    Rectangle(dc, px(l), px(t), px(r), px(b));
  }
  // Fills without an outline; FillRect leaves out the right and bottom edges of the rectangle.
  void fill(double l, double t, double r, double b, COLORREF c) const {
    GdiObject<HBRUSH> br(CreateSolidBrush(c));
    RECT rc{px(l), px(t), px(r), px(b)};
    FillRect(dc, &rc, br.get());
  }
  // The outline is two units wide; with `hollow`, the stock null brush is selected, so only the
  // ring is drawn and the created fill brush goes unused.
  void ellipse(double l, double t, double r, double b, COLORREF fill, COLORREF line, bool hollow = false) const {
    GdiObject<HBRUSH> br(CreateSolidBrush(fill));
    GdiObject<HPEN> pn(CreatePen(PS_SOLID, u * 2, line));
    SelectObjectScope a(dc, hollow ? GetStockObject(NULL_BRUSH) : br.get()), b2(dc, pn.get());
    Ellipse(dc, px(l), px(t), px(r), px(b));
  }
  void line(double x1, double y1, double x2, double y2, COLORREF c, int width) const {
    GdiObject<HPEN> pn(CreatePen(PS_SOLID, u * width, c));
    SelectObjectScope a(dc, pn.get());
    MoveToEx(dc, px(x1), px(y1), nullptr);
    LineTo(dc, px(x2), px(y2));
  }
};

constexpr COLORREF kInk = RGB(60, 60, 70);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// Each painter draws one icon on the 16-unit grid; their order in `painters` fixes the image
// index.
void drawSave(const Pen& p) {
  p.rect(1, 1, 15, 15, RGB(40, 90, 170), kInk);
  p.fill(4, 2, 12, 7, kPaper);
  p.fill(5, 10, 11, 15, RGB(200, 200, 210));
}
void drawPrinter(const Pen& p, COLORREF body) {
  p.rect(4, 1, 12, 6, kPaper, kInk);
  p.rect(1, 6, 15, 12, body, kInk);
  p.rect(4, 10, 12, 15, kPaper, kInk);
}
void drawPdf(const Pen& p) {
  p.rect(2, 1, 13, 15, kPaper, kInk);
  p.fill(3, 8, 12, 12, RGB(200, 30, 30));
  p.line(4, 4, 11, 4, kInk, 1);
}
void drawSheet(const Pen& p) {
  p.rect(1, 2, 15, 14, kPaper, RGB(30, 120, 60));
  p.fill(1, 2, 15, 5, RGB(30, 120, 60));
  p.line(6, 5, 6, 14, RGB(30, 120, 60), 1);
  p.line(1, 9, 15, 9, RGB(30, 120, 60), 1);
}
void drawFind(const Pen& p) {
  p.ellipse(1, 1, 11, 11, kPaper, kInk, true);
  p.line(9, 9, 15, 15, kInk, 2);
}
void drawMatrix(const Pen& p) {
  drawPrinter(p, RGB(150, 150, 160));
  // Three one-unit dots at x = 5, 7 and 9 on the printer's lower sheet.
  for (int i = 0; i < 3; ++i) p.fill(5 + i * 2, 12, 6 + i * 2, 13, kInk);
}
void drawConfig(const Pen& p) {
  p.ellipse(2, 2, 14, 14, RGB(150, 150, 160), kInk);
  p.ellipse(6, 6, 10, 10, kPaper, kInk);
}
void drawHelp(const Pen& p) {
  p.ellipse(1, 1, 15, 15, RGB(40, 110, 200), RGB(40, 110, 200));
  p.line(6, 6, 8, 4, kPaper, 2);
  p.line(8, 4, 10, 6, kPaper, 2);
  p.line(10, 6, 8, 9, kPaper, 2);
  p.fill(7, 11, 9, 13, kPaper);
}

}  // namespace

// Each painter draws into a fresh white bitmap, which is added masked on white. Every pure white
// pixel, kPaper ones included, becomes transparent. The caller owns the returned list.
HIMAGELIST createToolbarImages(int size) {
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 8, 0);
  const std::function<void(const Pen&)> painters[] = {
      drawSave,   [](const Pen& p) { drawPrinter(p, RGB(90, 90, 100)); },
      drawPdf,    drawSheet,
      drawFind,   drawMatrix,
      drawConfig, drawHelp};
  // The screen DC is the template, so the bitmaps take the display's colour format.
  WindowDc screen(nullptr);
  for (const auto& paint : painters) {
    GdiObject<HBITMAP> bmp(CreateCompatibleBitmap(screen.get(), size, size));
    {
      MemoryDc dc(screen.get());
      SelectObjectScope sel(dc.get(), bmp.get());
      RECT rc{0, 0, size, size};
      FillRect(dc.get(), &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      // Pen unit is 2 pixels from 24-pixel images upward, else 1; for example, size 16 gives 1 and
      // size 32 gives 2.
      paint(Pen{dc.get(), size >= 24 ? 2 : 1, size});
    }
    ImageList_AddMasked(list, bmp.get(), RGB(255, 255, 255));
  }
  return list;
}

}  // namespace orv::win
