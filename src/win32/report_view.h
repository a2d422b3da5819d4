// The report view `editor`: a fixed-pitch text view over the display text.
// It is our own control because the system's edit controls neither keep a
// report of a million lines responsive nor let us paint the page marks.
// It answers the standard edit messages (WM_GETTEXT, EM_GETSEL, EM_LINEINDEX,
// ...) so that tools that read edit controls read it too.
#pragma once

#include <windows.h>

#include <functional>

#include "core/viewer/display_text.h"
#include "win32/win_handles.h"

namespace orv::win {

inline constexpr wchar_t kReportViewClass[] = L"OrvEditor";

class ReportView {
 public:
  static void registerClass(HINSTANCE instance);
  /// Creates the child window; the object lives as long as the window.
  static ReportView* create(HWND parent, int id, HINSTANCE instance);

  HWND hwnd() const { return hwnd_; }
  DisplayText& text() { return text_; }
  const DisplayText& text() const { return text_; }

  /// Call after the text was replaced as a whole: caret, scroll and sizes start afresh.
  void textReplaced();

  TextPos caret() const { return caret_; }
  size_t topLine() const { return top_; }
  size_t visibleLines() const;
  int lineHeight() const { return lineHeight_; }
  int charWidth() const { return charWidth_; }
  /// Pixel y of the top of a line's row under the current scroll position.
  int rowTop(size_t line) const;

  void setCaret(TextPos p, bool extendSelection);
  void select(TextPos from, TextPos to);  ///< caret ends at `to`
  void setTopLine(size_t line);
  void scrollCaretIntoView();
  bool hasSelection() const { return anchor_ != caret_; }
  TextPos selectionStart() const { return std::min(anchor_, caret_); }
  TextPos selectionEnd() const { return std::max(anchor_, caret_); }

  void copySelection();
  void cutSelection();
  void paste();
  void undo();
  void typeText(std::string_view bytes);

  bool editable = true;
  /// Drawn over the text after every repaint (the page marks).
  std::function<void(HDC dc, const RECT& client)> afterPaint;
  /// Sees a key before the view; true when it handled it.
  std::function<bool(UINT vk)> keyHook;
  /// Told when the caret moved or the view repainted its caret.
  std::function<void()> caretMoved;
  /// Told when the text changed by an edit.
  std::function<void()> textEdited;

 private:
  explicit ReportView(HWND hwnd);
  static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  void onPaint();
  void onKeyDown(UINT vk);
  void onChar(wchar_t ch);
  void updateFont();
  void updateScrollBars();
  void updateCaret();
  void notifyCaret();
  void invalidate();
  void edited(TextPos caret);
  TextPos hitTest(int x, int y) const;
  size_t columns() const;
  void replaceSelection(std::string_view bytes);

  HWND hwnd_;
  DisplayText text_;
  TextPos caret_, anchor_;
  size_t top_ = 0, left_ = 0;
  size_t maxLineLength_ = 0;
  GdiObject<HFONT> font_;
  int lineHeight_ = 11, charWidth_ = 7;
  bool focused_ = false, dragging_ = false;
  size_t wantedCol_ = 0;
};

}  // namespace orv::win
