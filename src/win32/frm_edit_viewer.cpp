// Win32 because these are the viewer's own dialogs, timer and painting.
#include "win32/frm_edit.h"

#include <commdlg.h>

#include "core/base/names.h"
#include "core/base/text.h"
#include "core/viewer/find_text.h"
#include "core/viewer/help_command.h"
#include "core/viewer/page_keys.h"
#include "core/viewer/save_as.h"
#include "win32/force_foreground.h"
#include "win32/printing/ini_settings.h"
#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {
// With the timer ID 1 and 500 ms, Timer1Timer runs once, half a second after help is shown.
constexpr UINT_PTR kHelpTimer = 1;
constexpr UINT kHelpTimerMs = 500;
}  // namespace

void TfrmEdit::FileSaveAsCmdExecute() {
  // Nothing changes when no path comes back; after a save the file becomes the current one and
  // counts as unmodified.
  if (auto path = saveReportAs(mmo, profile.inputPath, exePath(), saveDialog, files, ui)) {
    SetCurrentFile(*path);
    editor_->text().modified = false;
  }
}

void TfrmEdit::FileNewCmdExecute() {
  // The report text and the profile stay: printing and exports still work on the loaded report.
  SetCurrentFile("Sem Nome");
  editor_->text().clear();
  editor_->textReplaced();
}

void TfrmEdit::FileOpenCmdExecute() {
  // 32768 characters is the longest extended Windows path; nMaxFile counts characters, as
  // std::size does.
  wchar_t file[32768] = {};
  const std::wstring dir = widen(directoryPart(exePath()));
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd_;
  // The list ends with two nulls: the written one and the literal's own.
  ofn.lpstrFilter = L"Arquivo Texto Simples (*.TXT)\0*.TXT\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = static_cast<DWORD>(std::size(file));
  ofn.lpstrInitialDir = dir.c_str();
  // OFN_NOCHANGEDIR leaves the process's current directory as it was before the dialog.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&ofn)) return;
  LoadReport(narrowPath(file));
  editor_->editable = true;
}

void TfrmEdit::EditFindCmdExecute() {
  // The find dialog is modeless and kept single: a second request only focuses the open one.
  if (findDialog_) {
    SetFocus(findDialog_);
    return;
  }
  // The dialog reports through this registered message, which handleViewerMessage checks; it is
  // registered once, on first use.
  if (!findMessage_) findMessage_ = RegisterWindowMessageW(FINDMSGSTRINGW);
  // find_ and findText_ are members because the open dialog keeps pointers to both.
  find_ = FINDREPLACEW{};
  find_.lStructSize = sizeof find_;
  find_.hwndOwner = hwnd_;
  find_.lpstrFindWhat = findText_;
  find_.wFindWhatLen = static_cast<WORD>(std::size(findText_));
  // Searching goes downwards only: the direction choice is hidden.
  find_.Flags = FR_DOWN | FR_HIDEUPDOWN;
  findDialog_ = FindTextW(&find_);
  ui.findDialog = findDialog_;
}

void TfrmEdit::FindDialog1Find() {
  FindOptions options;
  options.matchCase = (find_.Flags & FR_MATCHCASE) != 0;
  options.wholeWord = (find_.Flags & FR_WHOLEWORD) != 0;
  const std::string text = narrow(findText_);
  // Searching from the selection's end makes each Find Next go past the current hit.
  FindOutcome r = findNext(editor_->text().lines(), editor_->selectionEnd(), text, options, ui);
  if (r.hit) {
    editor_->select(r.hit->from, r.hit->to);
  } else if (r.caretToTop) {
    // With no hit the caret goes to the top, so the next search starts from the first line.
    editor_->setCaret({0, 0}, false);
  }
}

std::string TfrmEdit::webServerAddress() const {
  // Settings are re-read from the file on each call; a missing key gives the empty default.
  IniSettings settings = IniSettings::besideExecutable();
  return helpServerAddress(settings.readString("default", "servidor", ""));
}

void TfrmEdit::HelpCmdExecute() {
  if (showReportHelp(mmo, webServerAddress(), ui, shell)) SetTimer(hwnd_, kHelpTimer, kHelpTimerMs, nullptr);
}

void TfrmEdit::Timer1Timer() {
  KillTimer(hwnd_, kHelpTimer);
  ForceForeground(hwnd_);
}

void TfrmEdit::paintPageMarks(HDC dc, const RECT& client) {
  marks_.update(editor_->text(), markPageLength(linesPerPage(profile), isPortraitKind(profile.inputPath)));
  const size_t first = editor_->topLine();
  // One more than the visible lines so a partly shown last row also gets its mark.
  for (const PageMark& m : marks_.visible(first, editor_->visibleLines() + 1)) {
    const MarkStyle st = markStyle(m.kind);
    // A filled band rather than a wide pen, whose pixels straddle the y it is drawn at.
    GdiObject<HBRUSH> brush(CreateSolidBrush(RGB(st.red, st.green, st.blue)));
    const int y = editor_->rowTop(m.row) + st.offsetFromTop;
    const RECT band{client.left, y, client.right, y + st.penWidth};
    FillRect(dc, &band, brush.get());
  }
}

bool TfrmEdit::pageKey(UINT vk) {
  // GetKeyState's value is negative while the key is down, so only Ctrl+Page Up and Ctrl+Page Down
  // go on.
  if ((vk != VK_PRIOR && vk != VK_NEXT) || GetKeyState(VK_CONTROL) >= 0) return false;
  // Marks are refreshed first so the form-feed rows match the current text.
  marks_.update(editor_->text(), markPageLength(linesPerPage(profile), isPortraitKind(profile.inputPath)));
  PageKeyResult r = pageKeyTarget(vk == VK_PRIOR ? PageKey::CtrlPageUp : PageKey::CtrlPageDown, editor_->caret(),
                                  marks_.formFeedRows());
  if (!r.handled) return false;
  editor_->setTopLine(r.topLine);
  editor_->setCaret(r.caret, false);
  // The top line is set again after the caret moves so that any scrolling setCaret does cannot
  // leave the page start off the top.
  editor_->setTopLine(r.topLine);
  return true;
}

bool TfrmEdit::handleViewerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  // findMessage_ stays 0 until the first find, which must not match a message of 0.
  if (findMessage_ && msg == findMessage_) {
    auto* fr = reinterpret_cast<FINDREPLACEW*>(lp);
    if (fr->Flags & FR_DIALOGTERM) {
      // Clearing the handles lets the next EditFindCmdExecute create a fresh dialog.
      findDialog_ = nullptr;
      ui.findDialog = nullptr;
    } else if (fr->Flags & FR_FINDNEXT) {
      FindDialog1Find();
    }
    result = 0;
    return true;
  }
  if (msg == WM_TIMER && wp == kHelpTimer) {
    Timer1Timer();
    result = 0;
    return true;
  }
  (void)lp;
  return false;
}

}  // namespace orv::win
