#include "win32/win_text.h"

#include <array>

#include "core/base/errors.h"

namespace orv::win {

std::wstring widen(std::string_view bytes) {
  if (bytes.empty()) return {};
  std::wstring out(bytes.size(), L'\0');
  // Every byte is one character in 1252, so a fixed-size buffer fits, and
  // large texts are converted in slices that stay within int.
  size_t done = 0;
  while (done < bytes.size()) {
    const int n = static_cast<int>(std::min<size_t>(bytes.size() - done, 1u << 30));
    MultiByteToWideChar(1252, 0, bytes.data() + done, n, out.data() + done, n);
    done += static_cast<size_t>(n);
  }
  return out;
}

namespace {

// No best fit: a full-width backslash or quote must not become a real one.
std::string narrowExact(std::wstring_view text, bool& exact) {
  exact = true;
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0, "?", nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  BOOL usedDefault = FALSE;
  WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(), size, out.data(), n, "?", &usedDefault);
  exact = !usedDefault;
  return out;
}

}  // namespace

std::string narrow(std::wstring_view text) {
  bool exact = true;
  return narrowExact(text, exact);
}

std::optional<std::string> narrowPath(std::wstring_view path) {
  bool exact = true;
  std::string out = narrowExact(path, exact);
  if (!exact) return std::nullopt;
  return out;
}

std::string openablePath(std::wstring_view path) {
  if (std::optional<std::string> bytes = narrowPath(path)) return *bytes;
  throw cannotOpenFile(narrow(path), systemReason(ERROR_FILE_NOT_FOUND));
}

wchar_t wideOf(unsigned char byte) {
  static const std::array<wchar_t, 256> table = [] {
    std::array<wchar_t, 256> t{};
    char all[256];
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    MultiByteToWideChar(1252, 0, all, 256, t.data(), 256);
    return t;
  }();
  return table[byte];
}

std::string systemReason(DWORD error) {
  wchar_t* buf = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, error, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  std::wstring text = n && buf ? std::wstring(buf, n) : L"";
  if (buf) LocalFree(buf);
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
  if (text.empty()) text = L"Erro " + std::to_wstring(error);
  return narrow(text);
}

}  // namespace orv::win
