// The program's entry: create the viewer unseen, check the command line,
// dispatch by file name, and show the viewer only for a report.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "core/app/dispatch.h"
#include "core/app/errors.h"
#include "win32/frm_edit.h"
#include "win32/registry_win.h"
#include "win32/win_text.h"
#include "win32/win_ui.h"

namespace {

std::vector<std::string> arguments() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(orv::win::narrow(argv[i]));
  LocalFree(argv);
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  using namespace orv;
  win::applicationTitle() = "Orv PC";
  win::TfrmEdit frm(instance);
  if (!frm.FormCreate()) return 1;
  try {
    const std::vector<std::string> args = arguments();
    CheckOutcome outcome{};
    if (!check(args, frm.files, frm.ui, &outcome)) {
      frm.destroy();
      if (outcome == CheckOutcome::Register) win::RegisterShell(args[1]);
      return 0;
    }
    DispatchContext ctx = frm.dispatchContext();
    if (!whattodo(args[0], frm.profile, ctx)) {
      frm.destroy();
      return 0;
    }
  } catch (const OrvError& e) {
    win::showError(nullptr, e.what());
    frm.destroy();
    return 0;
  } catch (const SilentAbort&) {
    frm.destroy();
    return 0;
  }
  return frm.run();
}
