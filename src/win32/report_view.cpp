// Win32 because this is a window: painting, caret, scroll bars and messages.
#include "win32/report_view.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {
constexpr int kCopyCommand = 1;

// Where a scroll-bar request takes the position; the line, page and end codes
// of both bars share their values (SB_LINEUP == SB_LINELEFT, ...).
long long scrollTarget(HWND h, int bar, int code, long long pos, long long page, long long end) {
  SCROLLINFO si{sizeof si, SIF_ALL};
  GetScrollInfo(h, bar, &si);
  switch (code) {
    case SB_LINEUP: return pos - 1;
    case SB_LINEDOWN: return pos + 1;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return si.nTrackPos;
    case SB_TOP: return 0;
    case SB_BOTTOM: return end;
  }
  return pos;
}

std::wstring wideLine(std::string_view bytes) {
  std::wstring w(bytes.size(), L' ');
  for (size_t i = 0; i < bytes.size(); ++i) w[i] = wideOf(static_cast<unsigned char>(bytes[i]));
  return w;
}
}  // namespace

void ReportView::registerClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  wc.hbrBackground = nullptr;
  wc.lpszClassName = kReportViewClass;
  RegisterClassExW(&wc);
}

ReportView* ReportView::create(HWND parent, int id, HINSTANCE instance) {
  HWND h = CreateWindowExW(WS_EX_CLIENTEDGE, kReportViewClass, L"",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, 0, 0, 100, 100, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  return h ? reinterpret_cast<ReportView*>(GetWindowLongPtrW(h, GWLP_USERDATA)) : nullptr;
}

ReportView::ReportView(HWND hwnd) : hwnd_(hwnd) { updateFont(); }

LRESULT CALLBACK ReportView::proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = new ReportView(h);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<ReportView*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (!self) return DefWindowProcW(h, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    delete self;
    return DefWindowProcW(h, msg, wp, lp);
  }
  try {
    return self->handle(msg, wp, lp);
  } catch (...) {
    // No exception may cross the window procedure; a failed paint or edit
    // leaves the view as it was.
    return 0;
  }
}

void ReportView::updateFont() {
  HDC dc = GetDC(hwnd_);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(8, dpi, 72);  // 8 points: 11 pixels at 96 dpi
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  wcscpy(lf.lfFaceName, L"Courier New");
  if (font_) DeleteObject(font_);
  font_ = CreateFontIndirectW(&lf);
  TEXTMETRICW tm{};
  {
    SelectObjectScope sel(dc, font_);
    GetTextMetricsW(dc, &tm);
  }
  ReleaseDC(hwnd_, dc);
  lineHeight_ = std::max<int>(1, tm.tmHeight);
  charWidth_ = std::max<int>(1, tm.tmAveCharWidth);
}

size_t ReportView::visibleLines() const {
  RECT rc;
  GetClientRect(hwnd_, &rc);
  return static_cast<size_t>(std::max<LONG>(1, rc.bottom / lineHeight_));
}

size_t ReportView::columns() const {
  RECT rc;
  GetClientRect(hwnd_, &rc);
  return static_cast<size_t>(std::max<LONG>(1, rc.right / charWidth_));
}

int ReportView::rowTop(size_t line) const {
  return static_cast<int>((static_cast<long long>(line) - static_cast<long long>(top_)) * lineHeight_);
}

void ReportView::textReplaced() {
  caret_ = anchor_ = {};
  top_ = left_ = 0;
  wantedCol_ = 0;
  maxLineLength_ = 0;
  for (std::string_view l : text_.lines()) maxLineLength_ = std::max(maxLineLength_, l.size());
  updateScrollBars();
  invalidate();
  updateCaret();
  notifyCaret();
}

void ReportView::invalidate() { InvalidateRect(hwnd_, nullptr, FALSE); }

void ReportView::updateScrollBars() {
  SCROLLINFO si{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL};
  si.nMin = 0;
  si.nMax = static_cast<int>(std::max<size_t>(text_.lineCount(), 1) - 1);
  si.nPage = static_cast<UINT>(visibleLines());
  si.nPos = static_cast<int>(top_);
  SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
  si.nMax = static_cast<int>(std::min<size_t>(maxLineLength_ + 1, 0x7FFFFFF));
  si.nPage = static_cast<UINT>(columns());
  si.nPos = static_cast<int>(left_);
  SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
}

void ReportView::setTopLine(size_t line) {
  const size_t count = text_.lineCount();
  const size_t page = visibleLines();
  const size_t maxTop = count > page ? count - page : 0;
  line = std::min(line, maxTop);
  if (line == top_) return;
  top_ = line;
  updateScrollBars();
  invalidate();
  updateCaret();
}

void ReportView::scrollCaretIntoView() {
  const size_t page = visibleLines();
  if (caret_.line < top_)
    setTopLine(caret_.line);
  else if (caret_.line >= top_ + page)
    setTopLine(caret_.line - page + 1);
  const size_t cols = columns();
  size_t left = left_;
  if (caret_.col < left_)
    left = caret_.col;
  else if (caret_.col >= left_ + cols)
    left = caret_.col - cols + 1;
  if (left != left_) {
    left_ = left;
    updateScrollBars();
    invalidate();
  }
  updateCaret();
}

void ReportView::updateCaret() {
  if (!focused_) return;
  SetCaretPos(static_cast<int>((static_cast<long long>(caret_.col) - static_cast<long long>(left_)) * charWidth_),
              rowTop(caret_.line));
}

void ReportView::notifyCaret() {
  if (caretMoved) caretMoved();
}

void ReportView::setCaret(TextPos p, bool extend) {
  caret_ = text_.clamp(p);
  if (!extend) anchor_ = caret_;
  scrollCaretIntoView();
  invalidate();
  notifyCaret();
}

void ReportView::select(TextPos from, TextPos to) {
  anchor_ = text_.clamp(from);
  setCaret(to, true);
}

void ReportView::edited(TextPos caret) {
  if (caret.line < text_.lineCount())
    maxLineLength_ = std::max(maxLineLength_, text_.line(caret.line).size());
  caret_ = anchor_ = caret;
  wantedCol_ = caret.col;
  updateScrollBars();
  scrollCaretIntoView();
  invalidate();
  notifyCaret();
  if (textEdited) textEdited();
}

void ReportView::replaceSelection(std::string_view bytes) {
  if (!editable) return;
  edited(text_.replace(selectionStart(), selectionEnd(), bytes));
}

void ReportView::typeText(std::string_view bytes) { replaceSelection(bytes); }

void ReportView::copySelection() {
  if (!hasSelection()) return;
  std::wstring w = widenText(text_.textBetween(selectionStart(), selectionEnd()));
  if (!OpenClipboard(hwnd_)) return;
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t));
  if (mem) {
    auto* p = static_cast<wchar_t*>(GlobalLock(mem));
    std::copy(w.c_str(), w.c_str() + w.size() + 1, p);
    GlobalUnlock(mem);
    if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
  }
  CloseClipboard();
}

void ReportView::cutSelection() {
  if (!editable || !hasSelection()) return;
  copySelection();
  replaceSelection("");
}

void ReportView::paste() {
  if (!editable || !OpenClipboard(hwnd_)) return;
  std::string bytes;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      bytes = narrow(p);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  if (!bytes.empty()) replaceSelection(bytes);
}

void ReportView::undo() {
  if (!editable) return;
  TextPos at;
  if (text_.undo(&at)) edited(at);
}

TextPos ReportView::hitTest(int x, int y) const {
  long long line = static_cast<long long>(top_) + (y < 0 ? -1 : y / lineHeight_);
  long long col = static_cast<long long>(left_) + (x + charWidth_ / 2) / charWidth_;
  if (line < 0) line = 0;
  if (col < 0) col = 0;
  return text_.clamp({static_cast<size_t>(line), static_cast<size_t>(col)});
}

void ReportView::onPaint() {
  PAINTSTRUCT ps;
  HDC target = BeginPaint(hwnd_, &ps);
  RECT rc;
  GetClientRect(hwnd_, &rc);
  HDC dc = CreateCompatibleDC(target);
  GdiObject<HBITMAP> bmp(CreateCompatibleBitmap(target, std::max<LONG>(rc.right, 1), std::max<LONG>(rc.bottom, 1)));
  {
    SelectObjectScope selBmp(dc, bmp.get());
    SelectObjectScope selFont(dc, font_);
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, OPAQUE);
    const size_t rows = visibleLines() + 1;
    const size_t cols = columns() + 1;
    const TextPos s = selectionStart(), e = selectionEnd();
    std::vector<INT> dx(cols, charWidth_);
    for (size_t r = 0; r < rows; ++r) {
      const size_t i = top_ + r;
      if (i >= text_.lineCount()) break;
      std::string_view line = text_.line(i);
      std::string_view part = left_ < line.size() ? line.substr(left_, cols) : std::string_view{};
      std::wstring w = wideLine(part);
      // Control bytes are drawn as spaces so that every byte keeps its cell.
      for (auto& c : w)
        if (c < L' ') c = L' ';
      const int y = rowTop(i);
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkColor(dc, RGB(255, 255, 255));
      ExtTextOutW(dc, 0, y, 0, nullptr, w.c_str(), static_cast<UINT>(w.size()), dx.data());
      if (hasSelection() && i >= s.line && i <= e.line) {
        size_t from = i == s.line ? s.col : 0;
        size_t to = i == e.line ? e.col : line.size() + 1;  // the line break shows as one cell
        from = std::max(from, left_);
        to = std::min(to, left_ + cols);
        if (to > from) {
          std::wstring sel;
          for (size_t c = from; c < to; ++c) {
            wchar_t ch = c < line.size() ? wideOf(static_cast<unsigned char>(line[c])) : L' ';
            sel.push_back(ch < L' ' ? L' ' : ch);
          }
          SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
          SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
          ExtTextOutW(dc, static_cast<int>((from - left_) * static_cast<size_t>(charWidth_)), y, 0, nullptr,
                      sel.c_str(), static_cast<UINT>(sel.size()), dx.data());
        }
      }
    }
    if (afterPaint) afterPaint(dc, rc);
    BitBlt(target, 0, 0, rc.right, rc.bottom, dc, 0, 0, SRCCOPY);
  }
  DeleteDC(dc);
  EndPaint(hwnd_, &ps);
  notifyCaret();
}

void ReportView::onKeyDown(UINT vk) {
  if (keyHook && keyHook(vk)) return;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  TextPos p = caret_;
  const size_t page = visibleLines();
  const size_t last = text_.lineCount() ? text_.lineCount() - 1 : 0;
  auto lineLen = [&](size_t l) { return l < text_.lineCount() ? text_.line(l).size() : 0; };
  bool vertical = false;
  switch (vk) {
    case VK_LEFT:
      if (p.col > 0)
        --p.col;
      else if (p.line > 0)
        p = {p.line - 1, lineLen(p.line - 1)};
      break;
    case VK_RIGHT:
      if (p.col < lineLen(p.line))
        ++p.col;
      else if (p.line < last)
        p = {p.line + 1, 0};
      break;
    case VK_UP:
      if (ctrl) {
        setTopLine(top_ > 0 ? top_ - 1 : 0);
        return;
      }
      if (p.line > 0) --p.line;
      vertical = true;
      break;
    case VK_DOWN:
      if (ctrl) {
        setTopLine(top_ + 1);
        return;
      }
      if (p.line < last) ++p.line;
      vertical = true;
      break;
    case VK_HOME:
      p = ctrl ? TextPos{0, 0} : TextPos{p.line, 0};
      break;
    case VK_END:
      p = ctrl ? text_.end() : TextPos{p.line, lineLen(p.line)};
      break;
    case VK_PRIOR:
      // Ctrl+PgUp goes to the top of the page, as edit views do.
      p.line = ctrl ? top_ : (p.line > page ? p.line - page : 0);
      if (!ctrl) setTopLine(top_ > page ? top_ - page : 0);
      vertical = true;
      break;
    case VK_NEXT:
      p.line = ctrl ? std::min(top_ + page - 1, last) : std::min(p.line + page, last);
      if (!ctrl) setTopLine(top_ + page);
      vertical = true;
      break;
    case VK_DELETE:
      if (!editable) return;
      if (shift) {
        cutSelection();
        return;
      }
      if (!hasSelection()) {
        TextPos next = p.col < lineLen(p.line) ? TextPos{p.line, p.col + 1} : TextPos{p.line + 1, 0};
        if (p.line >= last && p.col >= lineLen(p.line)) return;
        edited(text_.replace(p, next, ""));
      } else {
        replaceSelection("");
      }
      return;
    case VK_INSERT:
      if (ctrl) copySelection();
      if (shift) paste();
      return;
    default:
      if (ctrl) {
        switch (vk) {
          case 'C': copySelection(); return;
          case 'X': cutSelection(); return;
          case 'V': paste(); return;
          case 'Z': undo(); return;
          case 'A': select({0, 0}, text_.end()); return;
        }
      }
      return;
  }
  if (vertical) {
    p.col = wantedCol_;
  } else {
    wantedCol_ = p.col;
  }
  setCaret(p, shift);
}

void ReportView::onChar(wchar_t ch) {
  if (!editable) return;
  if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) return;  // Ctrl chords are keys, not text
  if (ch == L'\b') {
    if (hasSelection()) {
      replaceSelection("");
    } else if (caret_.col > 0) {
      edited(text_.replace({caret_.line, caret_.col - 1}, caret_, ""));
    } else if (caret_.line > 0) {
      TextPos prev{caret_.line - 1, text_.line(caret_.line - 1).size()};
      edited(text_.replace(prev, caret_, ""));
    }
    return;
  }
  if (ch == L'\r') {
    replaceSelection("\r\n");
    return;
  }
  if (ch < L' ' && ch != L'\t') return;
  replaceSelection(narrow(std::wstring_view(&ch, 1)));
}

LRESULT ReportView::handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      onPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      updateScrollBars();
      invalidate();
      return 0;
    case WM_SETFOCUS:
      focused_ = true;
      CreateCaret(hwnd_, nullptr, 1, lineHeight_);
      updateCaret();
      ShowCaret(hwnd_);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      DestroyCaret();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      onKeyDown(static_cast<UINT>(wp));
      return 0;
    case WM_CHAR:
      onChar(static_cast<wchar_t>(wp));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd_);
      SetCapture(hwnd_);
      dragging_ = true;
      {
        TextPos p = hitTest(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        wantedCol_ = p.col;
        setCaret(p, (wp & MK_SHIFT) != 0);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) setCaret(hitTest(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)), true);
      return 0;
    case WM_LBUTTONUP:
      dragging_ = false;
      ReleaseCapture();
      return 0;
    case WM_MOUSEWHEEL: {
      const int steps = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3;
      long long t = static_cast<long long>(top_) - steps;
      setTopLine(static_cast<size_t>(std::max<long long>(0, t)));
      return 0;
    }
    case WM_VSCROLL: {
      const long long t = scrollTarget(hwnd_, SB_VERT, LOWORD(wp), static_cast<long long>(top_),
                                       static_cast<long long>(visibleLines()), static_cast<long long>(text_.lineCount()));
      setTopLine(static_cast<size_t>(std::max<long long>(0, t)));
      return 0;
    }
    case WM_HSCROLL: {
      long long l = scrollTarget(hwnd_, SB_HORZ, LOWORD(wp), static_cast<long long>(left_), static_cast<long long>(columns()),
                                 static_cast<long long>(maxLineLength_));
      l = std::clamp<long long>(l, 0, static_cast<long long>(maxLineLength_));
      if (static_cast<size_t>(l) != left_) {
        left_ = static_cast<size_t>(l);
        updateScrollBars();
        invalidate();
        updateCaret();
      }
      return 0;
    }
    case WM_CONTEXTMENU: {
      HMENU menu = CreatePopupMenu();
      AppendMenuW(menu, MF_STRING | (hasSelection() ? 0 : MF_GRAYED), kCopyCommand, L"Copiar");
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (pt.x == -1 && pt.y == -1) {
        pt = {0, 0};
        ClientToScreen(hwnd_, &pt);
      }
      int cmd = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hwnd_, nullptr);
      DestroyMenu(menu);
      if (cmd == kCopyCommand) copySelection();
      return 0;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(text_.length());
    case WM_GETTEXT: {
      if (wp == 0) return 0;
      auto* out = reinterpret_cast<wchar_t*>(lp);
      const size_t room = static_cast<size_t>(wp) - 1;
      std::string all = text_.textBetween({0, 0}, text_.posOf(room));
      std::wstring w = widenText(all);
      const size_t n = std::min(room, w.size());
      std::copy(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(n), out);
      out[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_SETTEXT: {
      std::string bytes = lp ? narrow(reinterpret_cast<const wchar_t*>(lp)) : std::string();
      text_.clear();
      if (!bytes.empty()) text_.replace({0, 0}, {0, 0}, bytes);
      text_.modified = false;
      textReplaced();
      return TRUE;
    }
    case WM_COPY:
      copySelection();
      return 0;
    case WM_CUT:
      cutSelection();
      return 0;
    case WM_PASTE:
      paste();
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      undo();
      return TRUE;
    case EM_CANUNDO:
      return text_.canUndo();
    case EM_GETSEL: {
      const DWORD s = static_cast<DWORD>(text_.offsetOf(selectionStart()));
      const DWORD e = static_cast<DWORD>(text_.offsetOf(selectionEnd()));
      if (wp) *reinterpret_cast<DWORD*>(wp) = s;
      if (lp) *reinterpret_cast<DWORD*>(lp) = e;
      return MAKELRESULT(std::min<DWORD>(s, 0xFFFF), std::min<DWORD>(e, 0xFFFF));
    }
    case EM_SETSEL: {
      const long long a = static_cast<long long>(static_cast<int>(wp));
      const long long b = static_cast<long long>(static_cast<int>(lp));
      if (a == -1) {
        select(caret_, caret_);
        return 0;
      }
      const size_t len = text_.length();
      const size_t s = static_cast<size_t>(std::clamp<long long>(a, 0, static_cast<long long>(len)));
      const size_t e = b < 0 ? len : static_cast<size_t>(std::min<long long>(b, static_cast<long long>(len)));
      select(text_.posOf(s), text_.posOf(e));
      return 0;
    }
    case EM_REPLACESEL:
      if (lp) replaceSelection(narrow(reinterpret_cast<const wchar_t*>(lp)));
      return 0;
    case EM_GETFIRSTVISIBLELINE:
      return static_cast<LRESULT>(top_);
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(std::max<size_t>(text_.lineCount(), 1));
    case EM_LINEINDEX: {
      long long line = static_cast<int>(wp);
      if (line < 0) line = static_cast<long long>(caret_.line);
      if (static_cast<size_t>(line) >= std::max<size_t>(text_.lineCount(), 1)) return -1;
      return static_cast<LRESULT>(text_.offsetOf({static_cast<size_t>(line), 0}));
    }
    case EM_LINEFROMCHAR: {
      long long off = static_cast<int>(wp);
      if (off < 0) return static_cast<LRESULT>(caret_.line);
      return static_cast<LRESULT>(text_.posOf(static_cast<size_t>(off)).line);
    }
    case EM_LINELENGTH: {
      long long off = static_cast<int>(wp);
      TextPos p = off < 0 ? caret_ : text_.posOf(static_cast<size_t>(off));
      return p.line < text_.lineCount() ? static_cast<LRESULT>(text_.line(p.line).size()) : 0;
    }
    case EM_GETLINE: {
      if (wp >= text_.lineCount() || !lp) return 0;
      auto* buf = reinterpret_cast<wchar_t*>(lp);
      const size_t room = *reinterpret_cast<WORD*>(lp);
      std::wstring w = widenText(text_.line(static_cast<size_t>(wp)));
      const size_t n = std::min(room, w.size());
      std::copy(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(n), buf);
      return static_cast<LRESULT>(n);
    }
    case EM_POSFROMCHAR: {
      // As the edit control answers it: client coordinates of a character under the current scroll.
      const size_t off = static_cast<size_t>(wp);
      if (off > text_.length()) return -1;
      const TextPos p = text_.posOf(off);
      const long long x = (static_cast<long long>(p.col) - static_cast<long long>(left_)) * charWidth_;
      return MAKELRESULT(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(rowTop(p.line))));
    }
    case EM_SCROLLCARET:
      scrollCaretIntoView();
      return TRUE;
    case EM_LINESCROLL: {
      long long t = static_cast<long long>(top_) + static_cast<int>(lp);
      setTopLine(static_cast<size_t>(std::max<long long>(0, t)));
      return TRUE;
    }
    case EM_GETMODIFY:
      return text_.modified;
    case EM_SETMODIFY:
      text_.modified = wp != 0;
      return 0;
    case EM_SETREADONLY:
      editable = wp == 0;
      return TRUE;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace orv::win
