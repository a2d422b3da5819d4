/*
 * Byte-level string helpers for case mapping, trimming, substring replacement and path splitting,
 * all without any locale or code-page conversion. Every function takes a string_view and returns
 * either a new std::string or a view into its argument. The views from trimControls, fileNamePart,
 * directoryPart and extensionPart are valid only while the caller's bytes are. The three path
 * functions split the same way: at the last '\', '/' or ':'.
 */
#include "core/base/text.h"

namespace orv {

std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string lowerCp1252(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    // The byte is read unsigned so that the 0x80-0xFF comparisons below hold where char is signed.
    auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<unsigned char>(c + 32);
    } else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
      // In this range the small letter sits exactly 32 above its capital, for example 0xC9 becomes
      // 0xE9.
      c = static_cast<unsigned char>(c + 32);
    } else if (c == 0x8A || c == 0x8C || c == 0x8E) {
      c = static_cast<unsigned char>(c + 0x10);  // Š Œ Ž -> š œ ž
    } else if (c == 0x9F) {
      c = 0xFF;  // Ÿ -> ÿ
    }
    ch = static_cast<char>(c);
  }
  return out;
}

std::string_view trimControls(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
  return s.substr(b, e - b);
}

std::string replaceAll(std::string_view s, std::string_view what, std::string_view with) {
  // An empty `what` would match at every position without moving on, so the input is returned as
  // it is.
  if (what.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  for (;;) {
    size_t hit = s.find(what, pos);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(pos, hit - pos));
    out.append(with);
    // The search resumes after the replaced text, so matches never overlap and `with` is never
    // searched again: replacing "aa" with "X" in "aaa" gives "Xa".
    pos = hit + what.size();
  }
  out.append(s.substr(pos));
  return out;
}

std::string removeFirst(std::string_view s, std::string_view what) {
  size_t hit = what.empty() ? std::string_view::npos : s.find(what);
  if (hit == std::string_view::npos) return std::string(s);
  std::string out(s.substr(0, hit));
  out.append(s.substr(hit + what.size()));
  return out;
}

std::string_view fileNamePart(std::string_view path) {
  // For "C:\dir\r.txt" the last backslash splits it into "C:\dir\" and "r.txt"; for "C:r.txt" the
  // colon does.
  size_t p = path.find_last_of("\\/:");
  return p == std::string_view::npos ? path : path.substr(p + 1);
}

std::string_view directoryPart(std::string_view path) {
  size_t p = path.find_last_of("\\/:");
  return p == std::string_view::npos ? std::string_view{} : path.substr(0, p + 1);
}

std::string_view extensionPart(std::string_view path) {
  std::string_view name = fileNamePart(path);
  // The dot is looked for only in the file-name part, so "a.b\c" has no extension and "x.tar.gz"
  // has ".gz".
  size_t p = name.rfind('.');
  return p == std::string_view::npos ? std::string_view{} : name.substr(p);
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace orv
