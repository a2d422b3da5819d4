// Win32 because message boxes and common dialogs are the system's own windows.
#include "win32/win_ui.h"

#include <commdlg.h>

#include <vector>

#include "core/base/errors.h"
#include "core/base/texts.h"
#include "win32/win_text.h"

namespace orv::win {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgOwner;
using platform::MsgResult;

// A single mutable string that lives for the whole program; callers may assign through the
// returned reference, and every later caller sees the new title.
std::string& applicationTitle() {
  static std::string title = kAppTitle;
  return title;
}

// Forwards to the free function, so the platform interface and showError share the same title.
std::string WinUi::applicationTitle() { return win::applicationTitle(); }

MsgResult WinUi::messageBox(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons,
                            MsgOwner owner) {
  UINT flags = buttons == MsgButtons::YesNo ? MB_YESNO : MB_OK;
  switch (icon) {
    case MsgIcon::Error: flags |= MB_ICONERROR; break;
    case MsgIcon::Warning: flags |= MB_ICONWARNING; break;
    case MsgIcon::Information: flags |= MB_ICONINFORMATION; break;
    case MsgIcon::Question: flags |= MB_ICONQUESTION; break;
    case MsgIcon::None: break;
  }
  // The owner window follows the requested kind; with no owner the box is made task-modal, so it
  // still blocks the application's windows.
  HWND hwnd = owner == MsgOwner::MainWindow ? mainWindow : owner == MsgOwner::FindDialog ? findDialog : nullptr;
  if (owner == MsgOwner::None) flags |= MB_TASKMODAL;
  int r = MessageBoxW(hwnd, widen(text).c_str(), widen(caption).c_str(), flags);
  switch (r) {
    case IDYES: return MsgResult::Yes;
    case IDNO: return MsgResult::No;
    case IDCANCEL: return MsgResult::Cancel;
    // IDOK and any other answer are reported as Ok.
    default: return MsgResult::Ok;
  }
}

std::optional<std::string> WinUi::saveDialog(platform::SaveDialogState& state) {
  // The filter comes as "Name|pattern|..." pairs; each '|' becomes a NUL and two more NULs end the
  // list, as the dialog expects.
  std::wstring filter = widen(state.filter);
  for (auto& c : filter)
    if (c == L'|') c = L'\0';
  filter.append(2, L'\0');
  // The file buffer holds 32768 wide characters; the proposed name is cut to leave the last one as
  // the terminator.
  std::vector<wchar_t> file(32768, L'\0');
  std::wstring name = widen(state.fileName);
  name.copy(file.data(), std::min(name.size(), file.size() - 1));
  const std::wstring dir = widen(state.initialDir), ext = widen(state.defaultExt), title = widen(state.title);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = mainWindow;
  ofn.lpstrFilter = filter.c_str();
  // filterIndex goes in and comes back, so the dialog reopens on the type the user last chose.
  ofn.nFilterIndex = static_cast<DWORD>(state.filterIndex);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR |
              (state.overwritePrompt ? OFN_OVERWRITEPROMPT : 0);
  if (!GetSaveFileNameW(&ofn)) return std::nullopt;
  state.filterIndex = static_cast<int>(ofn.nFilterIndex);
  // narrowPath keeps characters outside 1252 as marks, so widen can later rebuild the exact chosen
  // path.
  return narrowPath(file.data());
}

void showError(HWND owner, const std::string& message) {
  // The message gets its full stop before widening, and the caption is the current application
  // title.
  MessageBoxW(owner, widen(withFullStop(message)).c_str(), widen(applicationTitle()).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace orv::win
