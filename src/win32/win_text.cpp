/*
 * Converts text between the core's Windows-1252 byte strings and the UTF-16 strings of the Win32
 * API, using code page 1252 throughout. narrowPath keeps characters that 1252 cannot hold by
 * writing them as "?<decimal code point>?" marks, and widen turns such marks back into those
 * characters through withMarksDecoded. Both decide what counts as a 1252 character through byteOf,
 * whose reverse table is built from wideOf's 256-entry table. widenText and narrow convert without
 * marks; narrow uses no best fit, so a character outside 1252 becomes "?". systemReason fetches
 * the system's message for an error code, trims it and narrows it.
 */
#include "win32/win_text.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "core/base/errors.h"

namespace orv::win {

namespace {

// The byte of a UTF-16 unit that Windows-1252 holds, from the code page's own table.
bool byteOf(char32_t c, unsigned char* byte) {
  // Built once, on first use, by inverting wideOf's table; emplace keeps the first byte when two
  // bytes widen to the same unit, so the lower byte wins.
  static const std::unordered_map<char32_t, unsigned char> bytes = [] {
    std::unordered_map<char32_t, unsigned char> m;
    for (int b = 0; b < 256; ++b) m.emplace(static_cast<char32_t>(wideOf(static_cast<unsigned char>(b))), b);
    return m;
  }();
  auto it = bytes.find(c);
  if (it == bytes.end()) return false;
  *byte = it->second;
  return true;
}

void appendUtf16(std::wstring& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<wchar_t>(c));
  } else {
    // Surrogate pair: for U+1F600, c becomes 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 +
    // 0x200 = 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Only marks that narrowPath can have written are taken back: a code point
// outside Windows-1252, so that a text like "?65?" stays as it is.
std::wstring withMarksDecoded(const std::wstring& w) {
  std::wstring out;
  out.reserve(w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    if (w[i] == L'?') {
      size_t j = i + 1;
      char32_t c = 0;
      while (j < w.size() && j - i <= 7 && w[j] >= L'0' && w[j] <= L'9') c = c * 10 + (w[j++] - L'0');
      unsigned char b;
      // A mark is taken back only when it has at least one digit, a closing '?', a valid
      // non-surrogate code point and no 1252 byte: "?20013?" becomes U+4E2D, while "?8364?" stays,
      // since the euro sign has a byte in 1252.
      if (j > i + 1 && j - i <= 8 && j < w.size() && w[j] == L'?' && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF) &&
          !byteOf(c, &b)) {
        appendUtf16(out, c);
        i = j;
        continue;
      }
    }
    out.push_back(w[i]);
  }
  return out;
}

}  // namespace

std::wstring widen(std::string_view bytes) {
  std::wstring w = widenText(bytes);
  // Without any '?' no mark can be present, so the plain conversion is returned as it is.
  if (std::memchr(bytes.data(), '?', bytes.size()) == nullptr) return w;
  return withMarksDecoded(w);
}

std::string narrowPath(std::wstring_view path) {
  std::string out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    char32_t c = path[i];
    // A high surrogate followed by a low one is joined into one code point and the low unit is
    // skipped.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (path[i + 1] - 0xDC00);
      ++i;
    }
    unsigned char b;
    if (byteOf(c, &b))
      out.push_back(static_cast<char>(b));
    else
      out += "?" + std::to_string(static_cast<unsigned long>(c)) + "?";
  }
  return out;
}

std::wstring widenText(std::string_view bytes) {
  if (bytes.empty()) return {};
  std::wstring out(bytes.size(), L'\0');
  // Every byte is one character in 1252, so a fixed-size buffer fits, and
  // large texts are converted in slices that stay within int.
  size_t done = 0;
  while (done < bytes.size()) {
    // Each slice is at most 2^30 bytes, so its count fits the int that MultiByteToWideChar takes.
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
  // The first call only measures the output; the second fills the buffer, with "?" put in for any
  // character 1252 lacks.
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
