// Win32 helpers for driving another process's windows (works under Wine 8).
// Rules learnt the hard way: post, never send, anything that may open a modal
// dialog; messages that Windows does not marshal (TB_*, SB_*, CDM_*) need a
// buffer inside the target process.
#pragma once
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace uia {

inline double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Polls pred every 10 ms until it holds or timeoutMs passed.
inline bool waitFor(const std::function<bool()>& pred, int timeoutMs) {
  double end = nowMs() + timeoutMs;
  for (;;) {
    if (pred()) return true;
    if (nowMs() > end) return false;
    Sleep(10);
  }
}

inline std::wstring className(HWND h) {
  wchar_t b[256] = {};
  GetClassNameW(h, b, 256);
  return b;
}

inline bool sameText(const std::wstring& a, const std::wstring& b) { return !_wcsicmp(a.c_str(), b.c_str()); }

inline DWORD pidOf(HWND h) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  return pid;
}

// Caption of a top-level window without sending it a message.
inline std::wstring caption(HWND h) {
  wchar_t b[1024] = {};
  InternalGetWindowText(h, b, 1024);
  return b;
}

// WM_GETTEXT is marshalled across processes; a timeout guards against a hung target.
inline std::wstring text(HWND h, UINT timeoutMs = 3000) {
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &len)) return L"";
  std::wstring s(len + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(h, WM_GETTEXT, len + 1, (LPARAM)s.data(), SMTO_ABORTIFHUNG, timeoutMs, &got);
  s.resize(wcsnlen(s.c_str(), got));
  return s;
}

inline LRESULT send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0, UINT timeoutMs = 3000) {
  DWORD_PTR r = 0;
  SendMessageTimeoutW(h, msg, w, l, SMTO_ABORTIFHUNG, timeoutMs, &r);
  return (LRESULT)r;
}

struct Filter {
  DWORD pid = 0;          // 0: any process
  std::wstring cls, cap;  // empty: any
  bool hidden = false;    // include invisible windows
};

inline std::vector<HWND> topWindows(const Filter& f) {
  struct Ctx {
    const Filter* f;
    std::vector<HWND> out;
  } c{&f, {}};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* c = (Ctx*)lp;
        const Filter& f = *c->f;
        if (!f.hidden && !IsWindowVisible(h)) return TRUE;
        if (f.pid && pidOf(h) != f.pid) return TRUE;
        if (!f.cls.empty() && !sameText(className(h), f.cls)) return TRUE;
        if (!f.cap.empty() && caption(h) != f.cap) return TRUE;
        c->out.push_back(h);
        return TRUE;
      },
      (LPARAM)&c);
  return c.out;
}

// The first top-level window of `f` that `pred` accepts (any, without one),
// waited for up to `timeoutMs`; nullptr when none came.
inline HWND waitTopWindow(const Filter& f, int timeoutMs, const std::function<bool(HWND)>& pred = {}) {
  HWND found = nullptr;
  waitFor(
      [&] {
        for (HWND h : topWindows(f))
          if (!pred || pred(h)) {
            found = h;
            return true;
          }
        return false;
      },
      timeoutMs);
  return found;
}

inline std::vector<HWND> descendants(HWND parent) {
  std::vector<HWND> v;
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM lp) -> BOOL {
        ((std::vector<HWND>*)lp)->push_back(h);
        return TRUE;
      },
      (LPARAM)&v);
  return v;
}

// Descendant by class (case-insensitive: Wine reports some classes in another case) and id (-1: any).
inline HWND descendant(HWND parent, const std::wstring& cls, int id = -1) {
  for (HWND h : descendants(parent))
    if (sameText(className(h), cls) && (id == -1 || GetDlgCtrlID(h) == id)) return h;
  return nullptr;
}

// A message box: its text is the static 0xFFFF. Other dialogs may have unnamed
// statics too, but a message box has nothing to type into or choose from.
inline bool isMessageBox(HWND h) {
  if (!sameText(className(h), L"#32770") || !GetDlgItem(h, 0xFFFF)) return false;
  for (HWND c : descendants(h))
    for (const wchar_t* cls : {L"Edit", L"ComboBox", L"ComboBoxEx32", L"ListBox", L"SysListView32"})
      if (sameText(className(c), cls)) return false;
  return true;
}

inline bool isFileDialog(HWND h) {
  return sameText(className(h), L"#32770") && descendant(h, L"Edit", 0x47c) != nullptr;
}

inline std::wstring stripAmpersands(const std::wstring& s) {
  std::wstring o;
  for (wchar_t c : s)
    if (c != L'&') o += c;
  return o;
}

inline HWND buttonByCaption(HWND dlg, const std::wstring& cap) {
  for (HWND h : descendants(dlg))
    if (sameText(className(h), L"Button") && stripAmpersands(text(h)) == stripAmpersands(cap)) return h;
  return nullptr;
}

// What a click does, without waiting for the modal loop that may follow.
inline bool pressId(HWND dlg, int id) {
  HWND b = GetDlgItem(dlg, id);
  return PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)b) != 0;
}

// Memory inside the target process for messages that carry pointers but are not marshalled.
struct Remote {
  HANDLE proc = nullptr;
  BYTE* p = nullptr;
  Remote(DWORD pid, size_t size) {
    proc =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (proc) p = (BYTE*)VirtualAllocEx(proc, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  ~Remote() {
    if (p) VirtualFreeEx(proc, p, 0, MEM_RELEASE);
    if (proc) CloseHandle(proc);
  }
  Remote(const Remote&) = delete;
  Remote& operator=(const Remote&) = delete;
  bool ok() const { return p != nullptr; }
  bool read(void* dst, size_t len, size_t at = 0) const {
    SIZE_T r = 0;
    return ReadProcessMemory(proc, p + at, dst, len, &r) && r == len;
  }
  bool write(const void* src, size_t len) const {
    SIZE_T w = 0;
    return WriteProcessMemory(proc, p, src, len, &w) && w == len;
  }
  std::wstring readString(size_t maxChars) const {
    std::wstring s(maxChars, L'\0');
    if (!read(s.data(), maxChars * sizeof(wchar_t))) return L"";
    s.resize(wcsnlen(s.c_str(), maxChars));
    return s;
  }
};

struct ToolButton {
  int index, id;
  BYTE state, style;
  std::wstring text;
};

inline std::vector<ToolButton> toolbarButtons(HWND tb) {
  std::vector<ToolButton> v;
  DWORD pid = pidOf(tb);
  Remote rb(pid, sizeof(TBBUTTON)), rt(pid, 1024 * sizeof(wchar_t));
  if (!rb.ok() || !rt.ok()) return v;
  int n = (int)send(tb, TB_BUTTONCOUNT);
  for (int i = 0; i < n; i++) {
    TBBUTTON b = {};
    if (!send(tb, TB_GETBUTTON, i, (LPARAM)rb.p) || !rb.read(&b, sizeof b)) continue;
    ToolButton t{i, b.idCommand, b.fsState, b.fsStyle, L""};
    if (!(b.fsStyle & BTNS_SEP)) {
      LRESULT len = send(tb, TB_GETBUTTONTEXTW, b.idCommand, (LPARAM)rt.p);
      if (len > 0 && len < 1023) t.text = rt.readString(len);
    }
    v.push_back(t);
  }
  return v;
}

inline bool statusSimple(HWND sb) { return send(sb, SB_ISSIMPLE) != 0; }

inline std::wstring statusPart(HWND sb, int part) {
  Remote r(pidOf(sb), 4096 * sizeof(wchar_t));
  if (!r.ok()) return L"";
  int len = LOWORD(send(sb, SB_GETTEXTLENGTHW, part));
  if (len > 4095) len = 4095;
  send(sb, SB_GETTEXTW, part, (LPARAM)r.p);
  return r.readString(len);
}

inline int statusParts(HWND sb) { return (int)send(sb, SB_GETPARTS, 0, 0); }

// Under Wine + X11 a late FocusIn for the previous window can take the foreground
// back once, so check again a moment after it seemed to work.
inline bool foreground(HWND h, int timeoutMs = 3000) {
  double end = nowMs() + timeoutMs;
  while (nowMs() < end) {
    if (GetForegroundWindow() == h) return true;
    SetForegroundWindow(h);
    if (waitFor([&] { return GetForegroundWindow() == h; }, 150)) {
      Sleep(20);
      if (GetForegroundWindow() == h) return true;
    }
  }
  return GetForegroundWindow() == h;
}

inline bool isExtendedKey(WORD k) {
  switch (k) {
    case VK_NEXT:
    case VK_PRIOR:
    case VK_HOME:
    case VK_END:
    case VK_INSERT:
    case VK_DELETE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return true;
    default: return false;
  }
}

inline UINT sendChord(const std::vector<WORD>& mods, WORD vk) {
  std::vector<INPUT> in;
  auto key = [&](WORD k, bool up) {
    INPUT i = {};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = k;
    i.ki.wScan = (WORD)MapVirtualKeyW(k, MAPVK_VK_TO_VSC);
    if (isExtendedKey(k)) i.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    if (up) i.ki.dwFlags |= KEYEVENTF_KEYUP;
    in.push_back(i);
  };
  for (WORD m : mods) key(m, false);
  key(vk, false);
  key(vk, true);
  for (auto it = mods.rbegin(); it != mods.rend(); ++it) key(*it, true);
  return SendInput((UINT)in.size(), in.data(), sizeof(INPUT));
}

inline UINT typeText(const std::wstring& s) {
  std::vector<INPUT> in;
  for (wchar_t c : s)
    for (int up = 0; up < 2; up++) {
      INPUT i = {};
      i.type = INPUT_KEYBOARD;
      i.ki.wScan = c;
      i.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      in.push_back(i);
    }
  return SendInput((UINT)in.size(), in.data(), sizeof(INPUT));
}

// The whole screen, or one window's rectangle, as a 24-bit BMP.
inline bool screenshotBmp(const std::wstring& path, HWND only = nullptr) {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (only) GetWindowRect(only, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  HDC scr = GetDC(nullptr), mem = CreateCompatibleDC(scr);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(scr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BOOL ok = BitBlt(mem, 0, 0, w, h, scr, r.left, r.top, SRCCOPY | CAPTUREBLT);
  GdiFlush();
  DWORD stride = ((w * 3 + 3) & ~3), size = stride * h;
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4d42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + size;
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (f) {
    fwrite(&fh, sizeof fh, 1, f);
    fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f);
    fwrite(bits, 1, size, f);
    fclose(f);
  }
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, scr);
  return ok && f;
}

}  // namespace uia
