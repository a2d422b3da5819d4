// Win32: a container window class of our own, the group box and its
// controls, sized by the screen's DPI.
#include "win32/printing/config_panel_win.h"

#include <algorithm>
#include <cmath>

#include "core/documents/logo.h"

#include "win32/guarded.h"
#include "win32/toolbar_images.h"
#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {

constexpr wchar_t kPanelClass[] = L"OrvConfigPanel";

// Tool bar image positions used as glyphs.
constexpr int kPrinterImage = 1;
constexpr int kSaveImage = 0;
constexpr int kConfigImage = 6;

LRESULT CALLBACK panelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // The main window handles the controls' events.
  return guarded(
      GetParent(h),
      [&] {
        // WM_COMMAND goes to the panel's parent with wParam and lParam unchanged, so the control
        // id and notification code arrive as if the control were the parent's own.
        if (msg == WM_COMMAND) return SendMessageW(GetParent(h), msg, wp, lp);
        return DefWindowProcW(h, msg, wp, lp);
      },
      LRESULT{0});
}

void registerPanelClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  // Registration happens once per instance: a class that is already known is reused, so creating
  // the panel again does not register it twice.
  if (GetClassInfoExW(instance, kPanelClass, &wc)) return;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = panelProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // System colour brushes are given as the colour index plus one, so the panel paints in the
  // button face colour.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kPanelClass;
  RegisterClassExW(&wc);
}

// Place of each control in 96-DPI pixels: x, y, width, height.
struct Place {
  // One row of kPlaces: a control id and its rectangle at 96 DPI, which layout scales to the
  // panel's DPI.
  int id, x, y, w, h;
};

// The combo boxes' heights include their drop-down lists.
constexpr Place kPlaces[] = {
    {ConfigPanelWin::idGroupBox1, 8, 4, 632, 166},
    // Left column: printers.
    {ConfigPanelWin::idImage1, 20, 28, 32, 32},
    {ConfigPanelWin::idLabel2, 64, 27, 118, 16},
    {ConfigPanelWin::idChkLX300, 186, 25, 170, 19},
    {ConfigPanelWin::idCmbMatricial, 64, 46, 288, 200},
    {ConfigPanelWin::idLabel3, 64, 77, 200, 16},
    {ConfigPanelWin::idCmbGrafica, 64, 95, 288, 200},
    {ConfigPanelWin::idBitBtn1, 64, 128, 190, 30},
    // Right column: the company logo.
    {ConfigPanelWin::idLabel1, 376, 27, 250, 16},
    {ConfigPanelWin::idImage3, 376, 46, 240, 58},
    {ConfigPanelWin::idChkLogo, 376, 108, 256, 19},
    {ConfigPanelWin::idBitBtn2, 376, 130, 190, 28},
    {ConfigPanelWin::idImage2, 376, 46, 1, 1},
    {ConfigPanelWin::idImage4, 376, 46, 1, 1},
};

}  // namespace

// The panel goes first: its controls show the icons and the font.
ConfigPanelWin::~ConfigPanelWin() {
  // IsWindow skips a panel that was already destroyed along with its parent window.
  if (panel_ && IsWindow(panel_)) DestroyWindow(panel_);
  // image3Picture_ is a raw handle owned by this class, so it is freed here and not by a member's
  // destructor.
  if (image3Picture_) DeleteObject(image3Picture_);
}

HWND ConfigPanelWin::add(const wchar_t* cls, const char* text, DWORD style, int id) {
  // Controls start with zero position and size until layout places them. The control id travels in
  // the menu parameter, as it does for child windows.
  HWND h = CreateWindowExW(0, cls, widen(text).c_str(), WS_CHILD | style, 0, 0, 0, 0, panel_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  // font_ may be empty when the system metrics could not be read. The control then uses the system
  // font.
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return h;
}

HWND ConfigPanelWin::create(HWND parent, HINSTANCE instance) {
  instance_ = instance;
  registerPanelClass(instance);
  // The panel is created without WS_VISIBLE, so it starts hidden. WS_EX_CONTROLPARENT lets
  // dialog-style Tab navigation reach its controls.
  panel_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"Panel1", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                           nullptr, instance, nullptr);
  if (!panel_) return nullptr;

  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
    font_.reset(CreateFontIndirectW(&ncm.lfMessageFont));
  const int dpi = dpiOf(parent);
  // Glyph sizes follow the parent's DPI: 32 and 16 pixels at 96 DPI become 48 and 24 at 144 DPI.
  images_.reset(createToolbarImages(MulDiv(32, dpi, 96)));
  icons_[0].reset(ImageList_GetIcon(images_.get(), kPrinterImage, ILD_NORMAL));
  smallImages_.reset(createToolbarImages(MulDiv(16, dpi, 96)));
  // icons_[1] is the configuration glyph for idBitBtn1, and icons_[2] is the save glyph for
  // idBitBtn2.
  icons_[1].reset(ImageList_GetIcon(smallImages_.get(), kConfigImage, ILD_NORMAL));
  icons_[2].reset(ImageList_GetIcon(smallImages_.get(), kSaveImage, ILD_NORMAL));

  // The group box first: the controls after it draw over its frame.
  add(L"BUTTON", "Configurar impressora padr\xE3o para:", WS_VISIBLE | BS_GROUPBOX, idGroupBox1);
  HWND image1 = add(L"STATIC", "", WS_VISIBLE | SS_ICON | SS_CENTERIMAGE, idImage1);
  SendMessageW(image1, STM_SETICON, reinterpret_cast<WPARAM>(icons_[0].get()), 0);
  add(L"STATIC", "Impress\xE3o matricial:", WS_VISIBLE, idLabel2);
  add(L"BUTTON", "N\xE3o utilizar caracter _", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, idChkLX300);
  add(L"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, idCmbMatricial);
  add(L"STATIC",
      "Impress\xE3o gr\xE1"
      "fica:",
      WS_VISIBLE, idLabel3);
  add(L"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, idCmbGrafica);
  HWND save = add(L"BUTTON", "Atualizar impressoras", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, idBitBtn1);
  SendMessageW(save, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icons_[1].get()));
  add(L"STATIC", "Logotipo da empresa", WS_VISIBLE, idLabel1);
  // The logo preview takes the size of its picture.
  add(L"STATIC", "", WS_VISIBLE | SS_BITMAP, idImage3);
  add(L"BUTTON", "Imprimir o logotipo em todos os relat\xF3rios", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, idChkLogo);
  HWND logo = add(L"BUTTON", "Atualizar logotipo ...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, idBitBtn2);
  SendMessageW(logo, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icons_[2].get()));
  // Image2 and Image4 get no WS_VISIBLE, so they start hidden.
  add(L"STATIC", "", SS_BITMAP, idImage2);
  add(L"STATIC", "", SS_BITMAP, idImage4);
  return panel_;
}

// Width and height are not used. Each control gets its fixed 96-DPI place scaled by the panel's
// DPI; for example, the group box's 632 pixels become 790 at 120 DPI. The logo preview takes the
// size of the picture it shows.
void ConfigPanelWin::layout(int, int) {
  if (!panel_) return;
  const int dpi = dpiOf(panel_);
  for (const auto& p : kPlaces) {
    const bool sized = p.id == idImage3 && image3Picture_;
    MoveWindow(GetDlgItem(panel_, p.id), MulDiv(p.x, dpi, 96), MulDiv(p.y, dpi, 96),
               sized ? image3Size_.cx : MulDiv(p.w, dpi, 96), sized ? image3Size_.cy : MulDiv(p.h, dpi, 96), TRUE);
  }
}

SIZE ConfigPanelWin::image3Box() const {
  // Without a panel the box is given at 96 DPI, which is 240×58. At 144 DPI the same box is
  // 360×87.
  const int dpi = panel_ ? dpiOf(panel_) : 96;
  for (const auto& p : kPlaces)
    if (p.id == idImage3) return SIZE{MulDiv(p.w, dpi, 96), MulDiv(p.h, dpi, 96)};
  return SIZE{};
}

void ConfigPanelWin::setImage3(HBITMAP picture, SIZE size) {
  HWND image3 = GetDlgItem(panel_, idImage3);
  // The control may show a copy of the bitmap; then both are ours to free.
  auto previous =
      reinterpret_cast<HBITMAP>(SendMessageW(image3, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
  if (previous && previous != image3Picture_) DeleteObject(previous);
  // The old picture is freed only after the control has swapped it out, so the control never shows
  // a deleted bitmap. From here the class owns `picture` until the next call or until destruction.
  if (image3Picture_) DeleteObject(image3Picture_);
  image3Picture_ = picture;
  image3Size_ = size;
  // Resizes the preview at once, keeping its place, so it does not wait for the next layout.
  SetWindowPos(image3, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ConfigPanelWin::showLogo(const std::string& bitmapPath) {
  if (!panel_) return;
  const SIZE box = image3Box();
  // The screen DC is the template for new bitmaps and for the font size. It is released at the
  // end, after the memory DC is deleted.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = nullptr;
  SIZE size = box;
  if (!bitmapPath.empty()) {
    auto logo = static_cast<HBITMAP>(
        LoadImageW(nullptr, widen(bitmapPath).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP info{};
    if (logo && GetObjectW(logo, sizeof info, &info) && info.bmWidth > 0 && info.bmHeight > 0) {
      size = SIZE{info.bmWidth, info.bmHeight};
      // A picture that fits the box is handed over as it is. Clearing logo keeps it from being
      // deleted below.
      if (size.cx <= box.cx && size.cy <= box.cy) {
        picture = logo;
        logo = nullptr;
      } else {
        // Larger than the preview: scaled down so that it cannot cover the
        // controls below it.
        const double scale = std::min(static_cast<double>(box.cx) / size.cx, static_cast<double>(box.cy) / size.cy);
        // Worked example: a 480×58 file in a 240×58 box gives scale min(0.5, 1.0) = 0.5 and a
        // 240×29 picture. Each side is at least one pixel.
        const SIZE fit{std::max(1L, std::lround(size.cx * scale)), std::max(1L, std::lround(size.cy * scale))};
        picture = CreateCompatibleBitmap(screen, fit.cx, fit.cy);
        HDC from = CreateCompatibleDC(screen);
        HGDIOBJ oldFrom = SelectObject(from, logo);
        HGDIOBJ oldTo = SelectObject(dc, picture);
        SetStretchBltMode(dc, HALFTONE);
        // HALFTONE stretching needs the brush origin set after the mode is chosen.
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, 0, 0, fit.cx, fit.cy, from, 0, 0, size.cx, size.cy, SRCCOPY);
        // The original bitmaps are selected back before the DCs are deleted and before the picture
        // goes to the control.
        SelectObject(dc, oldTo);
        SelectObject(from, oldFrom);
        DeleteDC(from);
        size = fit;
      }
    }
    if (logo) DeleteObject(logo);
  }
  // Reached with an empty path, a file that did not load or had no size, or a scaled bitmap that
  // could not be created. The placeholder fills the whole box.
  if (!picture) {
    size = box;
    picture = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HGDIOBJ old = SelectObject(dc, picture);
    RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // A negative height asks for an 8-point character height at the screen's DPI; at 96 DPI that
    // is -MulDiv(8, 96, 72) = -11.
    HFONT arial = CreateFontW(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                              FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, L"Arial");
    HGDIOBJ oldFont = SelectObject(dc, arial);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const std::wstring text = widen(kLogoNotAvailableText);
    TextOutW(dc, 10, 10, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, oldFont);
    DeleteObject(arial);
    // The bitmap is deselected so the memory DC can be deleted while the picture lives on.
    SelectObject(dc, old);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // setImage3 takes ownership of the picture.
  setImage3(picture, size);
}

int ConfigPanelWin::idOf(HWND child) const {
  // A null handle, or one that is not a direct child of the panel, gives 0.
  if (!panel_ || !child || GetParent(child) != panel_) return 0;
  return GetDlgCtrlID(child);
}

void ConfigPanelWin::setChecked(int id, bool checked) {
  SendDlgItemMessageW(panel_, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool ConfigPanelWin::checked(int id) const { return SendDlgItemMessageW(panel_, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void ConfigPanelWin::fillList(int id, const std::vector<std::string>& names, int selection) {
  HWND list = GetDlgItem(panel_, id);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  // The combo box keeps its own copy of each string, so the temporary wide text may go. Without
  // CBS_SORT, the entries stay in the order given.
  for (const auto& name : names) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(name).c_str()));
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}

int ConfigPanelWin::selection(int id) const {
  // CB_GETCURSEL gives -1 when nothing is selected.
  return static_cast<int>(SendDlgItemMessageW(panel_, id, CB_GETCURSEL, 0, 0));
}

}  // namespace orv::win
