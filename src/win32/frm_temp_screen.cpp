// Win32 because this is a window of its own.
#include "win32/frm_temp_screen.h"

#include "win32/guarded.h"
#include "win32/win_handles.h"

namespace orv::win {

namespace {
constexpr wchar_t kClass[] = L"TfrmTempScreen";
}

LRESULT CALLBACK TfrmTempScreen::proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // An error is shown over the window's owner, and the message then returns 0.
  return guarded(
      GetWindow(h, GW_OWNER), [&] { return handle(h, msg, wp, lp); }, LRESULT{0});
}

LRESULT TfrmTempScreen::handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // The text is red 8-point Verdana over white at a fixed pixel offset; 19 is its length, and font
  // and selection are released when the scope ends.
  if (msg == WM_PAINT) {
    PaintDc paint(h);
    const HDC dc = paint.get();
    RECT rc;
    GetClientRect(h, &rc);
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72);
    wcscpy(lf.lfFaceName, L"Verdana");
    GdiObject<HFONT> font(CreateFontIndirectW(&lf));
    SelectObjectScope sel(dc, font.get());
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 47, 42, L"Abrindo arquivo ...", 19);
    return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

TfrmTempScreen::TfrmTempScreen(HWND owner, HINSTANCE instance) {
  // The class is registered once per process, with a wait cursor.
  static bool registered = [instance] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_WAIT);
    wc.lpszClassName = kClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  const int w = 200, h = 100;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClass, L"Abrindo arquivo ...", WS_POPUP, x, y, w, h, owner,
                          nullptr, instance, nullptr);
  // Without a window the object does nothing, and the destructor has nothing to destroy.
  if (!hwnd_) return;
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd_);
  // Let it paint before the slow work starts.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

TfrmTempScreen::~TfrmTempScreen() {
  // The window lasts exactly as long as the object's scope.
  if (hwnd_) DestroyWindow(hwnd_);
}

}  // namespace orv::win
