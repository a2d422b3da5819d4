// Win32 because this is a window of its own with its own modal loop.
#include "win32/progress_box.h"

#include <commctrl.h>

#include <set>
#include <string>

#include "core/base/texts.h"
#include "win32/guarded.h"
#include "win32/win_text.h"
#include "win32/win_version.h"

namespace orv::win {

namespace {

constexpr int kWidth = 290, kHeight = 138;
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTimer1Ms = 250;
constexpr wchar_t kCaption[] = L"Orv Fatura";
// Shown by the PDF-printing window as well: both boxes say the same.
constexpr char kComments[] = "(enviando etiquetas para impressora)";

// A negative lfHeight asks for a character height, converted from points with the screen dpi (96
// when it reads 0): 8 points at 96 dpi is MulDiv(8, 96, 72) = 11 pixels.
HFONT makeFont(HWND h, int points, bool bold) {
  HDC dc = GetDC(h);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(h, dc);
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(points, dpi > 0 ? dpi : 96, 72);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy(lf.lfFaceName, L"Tahoma");
  return CreateFontIndirectW(&lf);
}

}  // namespace

ProgressBox::ProgressBox(HWND owner, HINSTANCE instance, const wchar_t* className, bool progressVisible)
    : owner_(owner) {
  // Each class name is registered once per process; a failed registration is not recorded, so the
  // next box tries again.
  static std::set<std::wstring> registered;
  if (!registered.count(className)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = className;
    if (RegisterClassExW(&wc)) registered.insert(className);
  }
  // Centred on the primary screen: at 1920 pixels wide, x = (1920 - 290) / 2 = 815.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  // this goes in as the creation parameter; proc stores it and sets hwnd_ on WM_NCCREATE, before
  // this call returns.
  hwnd_ = CreateWindowExW(0, className, kCaption, WS_POPUP | WS_CLIPCHILDREN, x, y, kWidth, kHeight, owner, nullptr,
                          instance, this);
  if (hwnd_) createControls(instance, progressVisible);
}

ProgressBox::~ProgressBox() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void ProgressBox::createControls(HINSTANCE instance, bool progressVisible) {
  normalFont_.reset(makeFont(hwnd_, 8, false));
  boldFont_.reset(makeFont(hwnd_, 8, true));
  largeFont_.reset(makeFont(hwnd_, 16, true));
  auto label = [&](int id, const std::string& text, int x, int y, int w, int h, DWORD align, HFONT font) {
    HWND c = CreateWindowExW(0, L"STATIC", widen(text).c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX | align, x, y, w, h,
                             hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  };
  HWND icon = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 12, 10, 32, 32, hwnd_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(idProgramIcon)), instance, nullptr);
  SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_APPLICATION)), 0);
  label(idProductName, kAppTitle, 54, 10, 224, 16, SS_LEFT, boldFont_.get());
  label(idVersion, GetVersionText(), 54, 27, 224, 16, SS_LEFT, normalFont_.get());
  label(idLabel1, "Aguarde ...", 0, 50, kWidth, 30, SS_CENTER, largeFont_.get());
  label(idComments, kComments, 0, 82, kWidth, 16, SS_CENTER, boldFont_.get());
  pb_ =
      CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | PBS_SMOOTH | (progressVisible ? WS_VISIBLE : 0), 12, 108,
                      kWidth - 24, 16, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(idPb)), instance, nullptr);
}

void ProgressBox::ShowModal() {
  if (!hwnd_) return;
  // The owner is re-enabled only if this call disabled it, so a window disabled elsewhere stays
  // disabled.
  const bool ownerWasEnabled = owner_ && IsWindowEnabled(owner_);
  if (ownerWasEnabled) EnableWindow(owner_, FALSE);
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
  MSG msg;
  while (!closed_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // A result of -1 ends the loop as well, without reposting a quit.
    if (got <= 0) {
      // Whoever asked the program to quit is heard by the outer loop too.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (ownerWasEnabled) EnableWindow(owner_, TRUE);
  ShowWindow(hwnd_, SW_HIDE);
}

void ProgressBox::stopTimer() { KillTimer(hwnd_, kTimer1); }

// closed_ is set first, so the loop in ShowModal ends after the current dispatch and a second
// Close does nothing.
void ProgressBox::Close() {
  if (closed_) return;
  closed_ = true;
  guarded(hwnd_, [&] { FormClose(); });
  ShowWindow(hwnd_, SW_HIDE);
}

void ProgressBox::setProgressMax(int max) {
  // Each new range restarts the bar at zero.
  position_ = 0;
  SendMessageW(pb_, PBM_SETRANGE32, 0, max);
  SendMessageW(pb_, PBM_SETPOS, 0, 0);
}

// Messages are pumped first, so during a long run the box repaints and its input keeps arriving; a
// WM_QUIT met here is posted again for the outer loops.
void ProgressBox::stepProgress() {
  processMessages();
  SendMessageW(pb_, PBM_SETPOS, static_cast<WPARAM>(++position_), 0);
}

void ProgressBox::processMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

LRESULT CALLBACK ProgressBox::proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    static_cast<ProgressBox*>(cs->lpCreateParams)->hwnd_ = h;
  }
  // Messages before WM_NCCREATE find no object and go to DefWindowProcW; the rest run through
  // guarded, with 0 as the result it falls back to.
  auto* self = reinterpret_cast<ProgressBox*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (!self) return DefWindowProcW(h, msg, wp, lp);
  return guarded(
      h, [&] { return self->handle(msg, wp, lp); }, LRESULT{0});
}

LRESULT ProgressBox::handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ACTIVATE:
      // FormActivate: the run starts a little after the box is up and painted.
      if (LOWORD(wp) != WA_INACTIVE && !activated_) {
        activated_ = true;
        SetTimer(hwnd_, kTimer1, kTimer1Ms, nullptr);
      }
      break;
    case WM_TIMER:
      // Because stepProgress pumps messages, further ticks of the still-running timer can arrive
      // during Timer1Timer; running_ turns them away, and closed_ stops any after the run.
      if (wp == kTimer1 && !running_ && !closed_) {
        // Whatever ends the run, the box closes: it has nothing else to offer.
        running_ = true;
        guarded(hwnd_, [&] { Timer1Timer(); });
        running_ = false;
        Close();
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      // White behind the labels, matching the window's white brush.
      SetBkColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 255));
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    case WM_CLOSE:
      // During the run the request is dropped, not queued; the end of the run closes the box
      // anyway.
      if (!running_) Close();
      return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace orv::win
