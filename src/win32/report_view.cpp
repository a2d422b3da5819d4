// Win32 because this is a window: painting, caret, scroll bars and messages.
#include "win32/report_view.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "core/viewer/edit_rules.h"
#include "win32/guarded.h"
#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {
constexpr int kCopyCommand = 1;

// Where a scroll-bar request takes the position; the line, page and end codes
// of both bars share their values (SB_LINEUP == SB_LINELEFT, ...).
long long scrollTarget(HWND h, int bar, int code, long long pos, long long page, long long end) {
  // SIF_ALL fetches nTrackPos, the 32-bit thumb position, instead of the 16-bit one carried in the
  // message. Results are not clamped here; the callers clamp them.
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

// Keys not listed give nullopt and fall through to the editing and shortcut keys in onKeyDown.
std::optional<CaretKey> caretKeyOf(UINT vk) {
  switch (vk) {
    case VK_LEFT: return CaretKey::Left;
    case VK_RIGHT: return CaretKey::Right;
    case VK_UP: return CaretKey::Up;
    case VK_DOWN: return CaretKey::Down;
    case VK_HOME: return CaretKey::Home;
    case VK_END: return CaretKey::End;
    case VK_PRIOR: return CaretKey::PageUp;
    case VK_NEXT: return CaretKey::PageDown;
  }
  return std::nullopt;
}

// One wide character per byte, so a column index is also a byte index into the line.
std::wstring wideLine(std::string_view bytes) {
  std::wstring w(bytes.size(), L' ');
  for (size_t i = 0; i < bytes.size(); ++i) w[i] = wideOf(static_cast<unsigned char>(bytes[i]));
  return w;
}
}  // namespace

void ReportView::registerClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // CS_DBLCLKS delivers a second click as WM_LBUTTONDBLCLK, handled like the first; there is no
  // background brush because onPaint fills the whole client area itself.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  wc.hbrBackground = nullptr;
  wc.lpszClassName = kReportViewClass;
  RegisterClassExW(&wc);
}

// The ReportView object is created by proc on WM_NCCREATE and owned by the window, which deletes
// it on WM_NCDESTROY; null when the window cannot be created.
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
    // Clearing the pointer first sends any later message straight to DefWindowProcW.
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    delete self;
    return DefWindowProcW(h, msg, wp, lp);
  }
  // A failed paint or edit leaves the view as it was and is shown over the viewer.
  // A failed paint counts as done (the unwinding validates the view before the
  // message shows), so the message's own repaints do not fail it again and again.
  return guarded(
      GetAncestor(h, GA_ROOT),
      [&] {
        // Counts the exceptions in flight when built; a higher count at destruction means WM_PAINT
        // is being left by an exception, and the client area is then marked valid.
        struct PaintDone {
          HWND h;
          bool painting;
          int unwinding = std::uncaught_exceptions();
          ~PaintDone() {
            if (painting && std::uncaught_exceptions() > unwinding) ValidateRect(h, nullptr);
          }
        } paintDone{h, msg == WM_PAINT};
        return self->handle(msg, wp, lp);
      },
      LRESULT{0});
}

void ReportView::updateFont() {
  WindowDc dc(hwnd_);
  const int dpi = GetDeviceCaps(dc.get(), LOGPIXELSY);
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(8, dpi, 72);  // 8 points: 11 pixels at 96 dpi
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  wcscpy(lf.lfFaceName, L"Courier New");
  font_.reset(CreateFontIndirectW(&lf));
  TEXTMETRICW tm{};
  {
    SelectObjectScope sel(dc.get(), font_.get());
    GetTextMetricsW(dc.get(), &tm);
  }
  // Both metrics are at least 1, so visibleLines, columns and hitTest never divide by zero.
  lineHeight_ = std::max<int>(1, tm.tmHeight);
  charWidth_ = std::max<int>(1, tm.tmAveCharWidth);
}

// Whole lines only, and at least one: a client 100 pixels high with 11-pixel lines shows 9.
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

// Negative for lines above top_, so a caret scrolled out above is placed off the window.
int ReportView::rowTop(size_t line) const {
  return static_cast<int>((static_cast<long long>(line) - static_cast<long long>(top_)) * lineHeight_);
}

// After a wholesale replacement the caret, selection and scroll go back to the start, and the
// longest line is measured over all lines.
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
  // SIF_DISABLENOSCROLL keeps a bar visible but disabled when everything fits.
  SCROLLINFO si{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL};
  si.nMin = 0;
  // Range 0..lineCount-1 with a page of visibleLines, so the thumb at its end shows the last line
  // at the bottom.
  si.nMax = static_cast<int>(std::max<size_t>(text_.lineCount(), 1) - 1);
  si.nPage = static_cast<UINT>(visibleLines());
  si.nPos = static_cast<int>(top_);
  SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
  // One column more than the longest line, for a caret after its last character; capped so that it
  // fits an int.
  si.nMax = static_cast<int>(std::min<size_t>(maxLineLength_ + 1, 0x7FFFFFF));
  si.nPage = static_cast<UINT>(columns());
  si.nPos = static_cast<int>(left_);
  SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
}

// Clamps so the last page stays full: 100 lines with 9 visible allow a top of at most 91; with
// fewer lines than the page the top is 0.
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
  // Horizontal scrolling goes by whole columns: with 80 columns, left_ 0 and the caret at column
  // 85, left_ becomes 6.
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
  // The caret exists only between WM_SETFOCUS and WM_KILLFOCUS.
  if (!focused_) return;
  SetCaretPos(static_cast<int>((static_cast<long long>(caret_.col) - static_cast<long long>(left_)) * charWidth_),
              rowTop(caret_.line));
}

void ReportView::notifyCaret() {
  if (caretMoved) caretMoved();
}

// With extend the anchor stays, so the selection runs from the anchor to the new caret; without it
// the selection collapses.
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

// Only the caret's line is re-measured, so maxLineLength_ can grow here but never shrink until
// textReplaced. The goal column follows the caret, and textEdited fires last, once the view is
// updated.
void ReportView::edited(TextPos caret) {
  if (caret.line < text_.lineCount()) maxLineLength_ = std::max(maxLineLength_, text_.line(caret.line).size());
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
  // The position text_.replace returns becomes both caret and anchor.
  edited(text_.replace(selectionStart(), selectionEnd(), bytes));
}

void ReportView::typeText(std::string_view bytes) { replaceSelection(bytes); }

void ReportView::copySelection() {
  if (!hasSelection()) return;
  // The clipboard gets CF_UNICODETEXT, widened with widenText and terminated.
  std::wstring w = widenText(text_.textBetween(selectionStart(), selectionEnd()));
  Clipboard clipboard(hwnd_);
  if (!clipboard.opened()) return;
  EmptyClipboard();
  GlobalMemory mem(GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t)));
  if (!mem) return;
  {
    GlobalLock_<wchar_t> p(mem.get());
    if (!p.get()) return;
    std::copy(w.c_str(), w.c_str() + w.size() + 1, p.get());
  }
  // The clipboard owns the block once it took it.
  if (SetClipboardData(CF_UNICODETEXT, mem.get())) mem.release();
}

void ReportView::cutSelection() {
  if (!editable || !hasSelection()) return;
  copySelection();
  replaceSelection("");
}

void ReportView::paste() {
  if (!editable) return;
  std::string bytes;
  {
    Clipboard clipboard(hwnd_);
    if (!clipboard.opened()) return;
    if (GlobalLock_<const wchar_t> p(GetClipboardData(CF_UNICODETEXT)); p.get()) bytes = narrow(p.get());
  }
  if (!bytes.empty()) replaceSelection(bytes);
}

void ReportView::undo() {
  if (!editable) return;
  TextPos at;
  // The caret moves only when text_ reports an undo done, to the position it returns.
  if (text_.undo(&at)) edited(at);
}

TextPos ReportView::hitTest(int x, int y) const {
  // A negative y means a row above the first visible one.
  long long line = static_cast<long long>(top_) + (y < 0 ? -1 : y / lineHeight_);
  // Rounds to the nearest cell boundary: with 7-pixel cells, x = 10 gives (10 + 3) / 7 = 1 and x =
  // 11 gives 2.
  long long col = static_cast<long long>(left_) + (x + charWidth_ / 2) / charWidth_;
  if (line < 0) line = 0;
  if (col < 0) col = 0;
  return text_.clamp({static_cast<size_t>(line), static_cast<size_t>(col)});
}

void ReportView::onPaint() {
  PaintDc target(hwnd_);
  RECT rc;
  GetClientRect(hwnd_, &rc);
  // Drawn into a memory bitmap and copied in one BitBlt, so the view does not flicker;
  // WM_ERASEBKGND is skipped for the same reason.
  MemoryDc memory(target.get());
  const HDC dc = memory.get();
  GdiObject<HBITMAP> bmp(
      CreateCompatibleBitmap(target.get(), std::max<LONG>(rc.right, 1), std::max<LONG>(rc.bottom, 1)));
  {
    SelectObjectScope selBmp(dc, bmp.get());
    SelectObjectScope selFont(dc, font_.get());
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, OPAQUE);
    // One extra row and column draw the partial line and column at the bottom and right edges.
    const size_t rows = visibleLines() + 1;
    const size_t cols = columns() + 1;
    const TextPos s = selectionStart(), e = selectionEnd();
    // Every character advances by exactly charWidth_, so the cells line up with hitTest and the
    // caret whatever widths the font reports.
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
      // The selection is drawn a second time over the plain text, in the system highlight colours
      // and clipped to the visible columns.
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
    // afterPaint draws on the memory DC, so its marks go out in the same BitBlt.
    if (afterPaint) afterPaint(dc, rc);
    BitBlt(target.get(), 0, 0, rc.right, rc.bottom, dc, 0, 0, SRCCOPY);
  }
  notifyCaret();
}

void ReportView::onKeyDown(UINT vk) {
  // A key hook that returns true takes the key before any handling here.
  if (keyHook && keyHook(vk)) return;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (const std::optional<CaretKey> key = caretKeyOf(vk)) {
    // caretMove may scroll without moving the caret; the goal column it returns is kept for the
    // next vertical move, and Shift extends the selection.
    const CaretMove move = caretMove(text_, *key, ctrl, {caret_, wantedCol_, top_, visibleLines()});
    if (move.topLine) setTopLine(*move.topLine);
    if (!move.moveCaret) return;
    wantedCol_ = move.wantedCol;
    setCaret(move.caret, shift);
    return;
  }
  switch (vk) {
    case VK_DELETE:
      if (!editable) return;
      // Shift+Delete cuts; otherwise a selection is removed, or deleteRange decides what goes at
      // the caret.
      if (shift) {
        cutSelection();
      } else if (hasSelection()) {
        replaceSelection("");
      } else if (const std::optional<TextRange> r = deleteRange(text_, caret_)) {
        edited(text_.replace(r->from, r->to, ""));
      }
      return;
    case VK_INSERT:
      // Ctrl+Insert copies and Shift+Insert pastes, as in standard edit controls.
      if (ctrl) copySelection();
      if (shift) paste();
      return;
  }
  if (ctrl) {
    switch (vk) {
      case 'C': copySelection(); return;
      case 'X': cutSelection(); return;
      case 'V': paste(); return;
      case 'Z': undo(); return;
      case 'A': select({0, 0}, text_.end()); return;
    }
  }
}

void ReportView::onChar(wchar_t ch) {
  if (!editable) return;
  if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) return;  // Ctrl chords are keys, not text
  // Backspace removes the selection, or else the range backspaceRange gives for the caret.
  if (ch == L'\b') {
    if (hasSelection()) {
      replaceSelection("");
    } else if (const std::optional<TextRange> r = backspaceRange(text_, caret_)) {
      edited(text_.replace(r->from, r->to, ""));
    }
    return;
  }
  // Enter inserts a CR LF pair.
  if (ch == L'\r') {
    replaceSelection("\r\n");
    return;
  }
  // Other control characters are dropped; tab is typed.
  if (ch < L' ' && ch != L'\t') return;
  // The character is narrowed to the view's byte encoding before insertion.
  replaceSelection(narrow(std::wstring_view(&ch, 1)));
}

LRESULT ReportView::handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: onPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
      updateScrollBars();
      invalidate();
      return 0;
    case WM_SETFOCUS:
      focused_ = true;
      // A 1-pixel caret as tall as a line; updateCaret places it before it is shown.
      CreateCaret(hwnd_, nullptr, 1, lineHeight_);
      updateCaret();
      ShowCaret(hwnd_);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      DestroyCaret();
      return 0;
    // All keys, including Tab, Enter and the arrows, reach the view even inside a dialog.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_KEYDOWN: onKeyDown(static_cast<UINT>(wp)); return 0;
    case WM_CHAR: onChar(static_cast<wchar_t>(wp)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd_);
      // Capture keeps WM_MOUSEMOVE coming while a drag leaves the window.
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
      // Three lines per notch, whole notches only: a delta of 120 scrolls up 3 lines, -240 down 6,
      // and a delta under 120 does nothing.
      const int steps = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3;
      long long t = static_cast<long long>(top_) - steps;
      setTopLine(static_cast<size_t>(std::max<long long>(0, t)));
      return 0;
    }
    case WM_VSCROLL: {
      const long long t =
          scrollTarget(hwnd_, SB_VERT, LOWORD(wp), static_cast<long long>(top_), static_cast<long long>(visibleLines()),
                       static_cast<long long>(text_.lineCount()));
      // Clamped at 0 here; setTopLine clamps the upper end.
      setTopLine(static_cast<size_t>(std::max<long long>(0, t)));
      return 0;
    }
    case WM_HSCROLL: {
      long long l = scrollTarget(hwnd_, SB_HORZ, LOWORD(wp), static_cast<long long>(left_),
                                 static_cast<long long>(columns()), static_cast<long long>(maxLineLength_));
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
      MenuHandle menu(CreatePopupMenu());
      AppendMenuW(menu.get(), MF_STRING | (hasSelection() ? 0 : MF_GRAYED), kCopyCommand, L"Copiar");
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // (-1, -1) means the menu key or Shift+F10; the menu then opens at the view's top-left
      // corner.
      if (pt.x == -1 && pt.y == -1) {
        pt = {0, 0};
        ClientToScreen(hwnd_, &pt);
      }
      // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND; 0 means nothing was
      // chosen.
      const int cmd = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hwnd_, nullptr);
      if (cmd == kCopyCommand) copySelection();
      return 0;
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text_.length());
    case WM_GETTEXT: {
      if (wp == 0) return 0;
      auto* out = reinterpret_cast<wchar_t*>(lp);
      // wp is the buffer size in characters, terminator included; the text up to that position is
      // widened, cut to fit and terminated, and the count without the terminator is returned.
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
      // The new text leaves the view unmodified and resets caret, selection and scroll.
      text_.clear();
      if (!bytes.empty()) text_.replace({0, 0}, {0, 0}, bytes);
      text_.modified = false;
      textReplaced();
      return TRUE;
    }
    case WM_COPY: copySelection(); return 0;
    case WM_CUT: cutSelection(); return 0;
    case WM_PASTE: paste(); return 0;
    case WM_UNDO:
    case EM_UNDO: undo(); return TRUE;
    case EM_CANUNDO: return text_.canUndo();
    case EM_GETSEL: {
      const DWORD s = static_cast<DWORD>(text_.offsetOf(selectionStart()));
      const DWORD e = static_cast<DWORD>(text_.offsetOf(selectionEnd()));
      if (wp) *reinterpret_cast<DWORD*>(wp) = s;
      if (lp) *reinterpret_cast<DWORD*>(lp) = e;
      // The pointers get the full offsets; the packed result caps each at 0xFFFF.
      return MAKELRESULT(std::min<DWORD>(s, 0xFFFF), std::min<DWORD>(e, 0xFFFF));
    }
    case EM_SETSEL:
      // setSelRange decides; when it returns nothing, the selection collapses at the caret.
      if (const auto r = setSelRange(static_cast<int>(wp), static_cast<int>(lp), text_.length()))
        select(text_.posOf(r->anchor), text_.posOf(r->caret));
      else
        select(caret_, caret_);
      return 0;
    case EM_REPLACESEL:
      if (lp) replaceSelection(narrow(reinterpret_cast<const wchar_t*>(lp)));
      return 0;
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(top_);
    case EM_GETLINECOUNT: return static_cast<LRESULT>(std::max<size_t>(text_.lineCount(), 1));
    case EM_LINEINDEX: return static_cast<LRESULT>(lineIndex(text_, static_cast<int>(wp), caret_));
    case EM_LINEFROMCHAR: return static_cast<LRESULT>(lineFromChar(text_, static_cast<int>(wp), caret_));
    case EM_LINELENGTH: return static_cast<LRESULT>(lineLength(text_, static_cast<int>(wp), caret_));
    case EM_GETLINE: {
      if (wp >= text_.lineCount() || !lp) return 0;
      auto* buf = reinterpret_cast<wchar_t*>(lp);
      // By the edit-control convention the buffer's first WORD holds its capacity in characters;
      // the line is copied without a terminator and the count returned.
      const size_t room = *reinterpret_cast<WORD*>(lp);
      std::wstring w = widenText(text_.line(static_cast<size_t>(wp)));
      const size_t n = std::min(room, w.size());
      std::copy(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(n), buf);
      return static_cast<LRESULT>(n);
    }
    case EM_POSFROMCHAR: {
      const auto pt = posFromChar(text_, static_cast<size_t>(wp), top_, left_, charWidth_, lineHeight_);
      if (!pt) return -1;
      // Each coordinate is packed as a signed 16-bit value, so negative positions survive.
      return MAKELRESULT(static_cast<WORD>(static_cast<short>(pt->x)), static_cast<WORD>(static_cast<short>(pt->y)));
    }
    case EM_SCROLLCARET: scrollCaretIntoView(); return TRUE;
    case EM_LINESCROLL: {
      // lp is the number of lines, negative upwards; wp, the horizontal count, is not used.
      long long t = static_cast<long long>(top_) + static_cast<int>(lp);
      setTopLine(static_cast<size_t>(std::max<long long>(0, t)));
      return TRUE;
    }
    case EM_GETMODIFY: return text_.modified;
    case EM_SETMODIFY: text_.modified = wp != 0; return 0;
    // A nonzero wp makes the view read-only.
    case EM_SETREADONLY: editable = wp == 0; return TRUE;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace orv::win
