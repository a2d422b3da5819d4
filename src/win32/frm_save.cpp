// Win32 because this is a window of its own.
#include "win32/frm_save.h"

#include <dbt.h>

#include <optional>
#include <utility>

#include "core/documents/conference_copy.h"
#include "win32/guarded.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {

// Button4 takes IDOK so the Enter key of IsDialogMessageW and DM_GETDEFID both reach Save; Esc
// arrives as IDCANCEL.
enum : int { idLabel1 = 100, idCmbDrive = 101, idButton4 = IDOK };

// The window's layout in pixels at 96 dpi; it grows with the system's DPI.
constexpr int kClientWidth = 393, kClientHeight = 209;
// All sizes are 96-dpi pixels scaled with MulDiv; at 120 dpi the 393 by 209 client becomes 491 by
// 261.
constexpr int kMargin = 16, kLabelTop = 16, kLabelHeight = 48, kComboTop = 76, kButtonHeight = 57;
constexpr int kFontPoints = 12;

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// WS_EX_APPWINDOW gives the window a taskbar button even though it has an owner.
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

int systemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A screen that reports no positive value counts as 96 dpi.
  return dpi > 0 ? dpi : 96;
}

}  // namespace

TfrmSave::TfrmSave(HWND owner, HINSTANCE instance, std::string source, platform::Drives& drives, platform::Ui& ui)
    : owner_(owner), instance_(instance), source_(std::move(source)), drives_(drives), ui_(ui) {
  // The class is registered once per process; a failed registration makes CreateWindowExW fail
  // below, which throws.
  static const bool registered = [instance] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kSaveClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  const int dpi = systemDpi();
  RECT r{0, 0, MulDiv(kClientWidth, dpi, 96), MulDiv(kClientHeight, dpi, 96)};
  // The client size is grown to the outer size with caption and frame, so the whole window is
  // centred.
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  CreateWindowExW(kExStyle, kSaveClass, L"Salvar arquivo ...", kStyle, x, y, w, h, owner, nullptr, instance, this);
  // hwnd_ is set by proc during WM_NCCREATE, not from CreateWindowExW's return value.
  if (!hwnd_) throw OrvError(systemReason(GetLastError()));
}

TfrmSave::~TfrmSave() {
  // The font is deleted only after the window and its controls that use it are gone.
  if (hwnd_) DestroyWindow(hwnd_);
  if (font_) DeleteObject(font_);
}

// Runs from WM_CREATE, when hwnd_ is already known.
void TfrmSave::FormCreate() {
  const int dpi = systemDpi();
  auto px = [dpi](int v) { return MulDiv(v, dpi, 96); };
  LOGFONTW lf{};
  // A negative height asks for character height; 12 points at 96 dpi is -16 pixels.
  lf.lfHeight = -MulDiv(kFontPoints, dpi, 72);
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy(lf.lfFaceName, L"Tahoma");
  font_ = CreateFontIndirectW(&lf);

  auto control = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h, int id) {
    HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, px(x), px(y), px(w), px(h), hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return c;
  };
  const int inner = kClientWidth - 2 * kMargin;
  Label1_ = control(L"STATIC", L"Escolha a unidade para salvar o arquivo orvconf:", SS_LEFT, kMargin, kLabelTop, inner,
                    kLabelHeight, idLabel1);
  // The height of a drop-down list is that of its open list; the closed box follows the font.
  cmbDrive_ =
      control(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kMargin, kComboTop, inner, 200, idCmbDrive);
  // The button spans the full width along the bottom edge: y is 209 - 57 = 152.
  Button4_ = control(L"BUTTON", L"Salvar", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, kClientHeight - kButtonHeight,
                     kClientWidth, kButtonHeight, idButton4);
  fillDrives();
}

void TfrmSave::fillDrives() {
  std::optional<char> chosen;
  // The letter chosen before the refresh is remembered; after re-listing it is selected again if
  // still present, else the first drive, or none (-1) when the list is empty.
  const LRESULT current = SendMessageW(cmbDrive_, CB_GETCURSEL, 0, 0);
  if (current >= 0 && static_cast<size_t>(current) < driveList_.size()) chosen = driveList_[current].letter;
  driveList_ = drives_.removableDrives();
  SendMessageW(cmbDrive_, CB_RESETCONTENT, 0, 0);
  int select = driveList_.empty() ? -1 : 0;
  for (size_t i = 0; i < driveList_.size(); ++i) {
    SendMessageW(cmbDrive_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(driveListEntry(driveList_[i])).c_str()));
    if (chosen && driveList_[i].letter == *chosen) select = static_cast<int>(i);
  }
  SendMessageW(cmbDrive_, CB_SETCURSEL, select, 0);
}

void TfrmSave::Button4Click() {
  std::optional<char> drive;
  const LRESULT index = SendMessageW(cmbDrive_, CB_GETCURSEL, 0, 0);
  // The combo index maps to driveList_ because items are added in list order and the combo does
  // not sort them.
  if (index >= 0 && static_cast<size_t>(index) < driveList_.size()) drive = driveList_[index].letter;
  // Only a save ends the loop; after a missing drive or a failure the window stays open for
  // another try.
  switch (saveConferenceFile(drive, source_, drives_, ui_)) {
    case ConferenceSave::Saved: saved_ = done_ = true; break;
    case ConferenceSave::NoDrive:
      SetActiveWindow(hwnd_);
      SetFocus(cmbDrive_);
      break;
    case ConferenceSave::Failed: SetActiveWindow(hwnd_); break;
  }
}

bool TfrmSave::ShowModal() {
  const bool ownerWasEnabled = owner_ && IsWindowEnabled(owner_);
  // The owner is disabled for modality and re-enabled before the window is destroyed so activation
  // can go back to it.
  if (ownerWasEnabled) EnableWindow(owner_, FALSE);
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  SetFocus(cmbDrive_);
  MSG msg;
  while (!done_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // A WM_QUIT taken here is posted again so the program's outer loop ends too; -1, an error,
      // just ends this loop.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
      break;
    }
    // Tab, Enter on "Salvar" and Esc work as in a dialog box.
    if (IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (ownerWasEnabled) EnableWindow(owner_, TRUE);
  if (hwnd_) DestroyWindow(hwnd_);
  return saved_;
}

LRESULT CALLBACK TfrmSave::proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    // WM_NCCREATE brings the object pointer from CreateWindowExW; messages before it go to
    // DefWindowProcW.
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    static_cast<TfrmSave*>(cs->lpCreateParams)->hwnd_ = h;
  }
  auto* self = reinterpret_cast<TfrmSave*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (!self) return DefWindowProcW(h, msg, wp, lp);
  return guarded(
      h, [&] { return self->handle(msg, wp, lp); }, LRESULT{0});
}

LRESULT TfrmSave::handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: FormCreate(); return 0;
    // Tells IsDialogMessageW that Enter means the Save button.
    case DM_GETDEFID: return MAKELRESULT(idButton4, DC_HASDEFID);
    case WM_COMMAND:
      if (LOWORD(wp) == idButton4 && HIWORD(wp) == BN_CLICKED) {
        Button4Click();
        return 0;
      }
      if (LOWORD(wp) == IDCANCEL) {  // Esc: closed without touching any file
        done_ = true;
        return 0;
      }
      break;
    case WM_DEVICECHANGE:
      // A stick put in or taken out while the window is open.
      if (wp == DBT_DEVICEARRIVAL || wp == DBT_DEVICEREMOVECOMPLETE) fillDrives();
      // TRUE grants the device-change request.
      return TRUE;
    case WM_CLOSE: done_ = true; return 0;
    case WM_DESTROY:
      // Clearing the pointer sends later messages to DefWindowProcW; the null hwnd_ keeps the
      // destructor and ShowModal from destroying twice.
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      done_ = true;
      return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace orv::win
