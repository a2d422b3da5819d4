// The program's entry: create the viewer unseen, check the command line,
// dispatch by file name, and show the viewer only for a report.
#include <windows.h>

#include <string>
#include <vector>

#include "core/app/command_line.h"
#include "core/app/dispatch.h"
#include "core/base/errors.h"
#include "core/base/texts.h"
#include "win32/frm_edit.h"
#include "win32/guarded.h"
#include "win32/registry_win.h"
#include "win32/win_text.h"
#include "win32/win_ui.h"

namespace {

// The words after the program's own, as paths the core can carry: a character
// without a Windows-1252 byte is kept as a mark that widen() turns back.
std::vector<std::string> arguments() {
  const std::vector<std::wstring> words = orv::splitCommandLine(GetCommandLineW());
  std::vector<std::string> args;
  for (size_t i = 1; i < words.size(); ++i) args.push_back(orv::win::narrowPath(words[i]));
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  using namespace orv;
  win::applicationTitle() = kAppTitle;
  win::TfrmEdit frm(instance);
  if (!frm.FormCreate()) return 1;
  const int outcome = win::guarded(
      nullptr,
      [&]() -> int {
        const std::vector<std::string> args = arguments();
        CheckOutcome checked{};
        if (!check(args, frm.files, frm.ui, &checked)) {
          if (checked == CheckOutcome::Register) {
            frm.destroy();
            win::RegisterShell(args[1]);
          }
          return 0;
        }
        DispatchContext ctx = frm.dispatchContext();
        return whattodo(args[0], frm.profile, ctx) ? 1 : 0;
      },
      0);
  if (outcome == 0) {
    frm.destroy();
    return 0;
  }
  return frm.run();
}
