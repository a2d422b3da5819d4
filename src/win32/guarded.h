// The one error boundary of the program. Every window procedure and wWinMain
// run their work through `guarded`: an error that ends a command is shown the
// way the application's top-level handler shows it (full stop added, the
// application title as caption, error icon) and the program keeps running.
#pragma once

#include <windows.h>

#include <exception>
#include <new>
#include <type_traits>
#include <utility>

#include "core/base/errors.h"
#include "win32/win_ui.h"

namespace orv::win {

/// Runs `body`; on an error shows it (a SilentAbort shows nothing) and returns
/// `onError`. This is the only place that catches everything.
template <class F, class R = std::invoke_result_t<F&>>
R guarded(HWND owner, F&& body, R onError = R{}) {
  try {
    return body();
  } catch (const OrvError& e) {
    showError(owner, e.what());
  } catch (const SilentAbort&) {
  } catch (const std::bad_alloc&) {
    showError(owner, "Mem\xF3ria insuficiente");
  } catch (const std::exception& e) {
    showError(owner, e.what());
  } catch (...) {
    showError(owner, "Erro inesperado");
  }
  return onError;
}

/// The same for work that returns nothing.
template <class F>
requires std::is_void_v<std::invoke_result_t<F&>>
void guarded(HWND owner, F&& body) {
  guarded(
      owner,
      [&] {
        body();
        return 0;
      },
      0);
}

}  // namespace orv::win
