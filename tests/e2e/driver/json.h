// Small JSON helpers for the driver's protocol: requests are one JSON array of
// strings per line, answers one JSON object per line. Output is pure ASCII
// (everything else as \uXXXX), so no code page stands between us and Python.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace json {

inline std::string quote(const std::wstring& s) {
  std::string o = "\"";
  char buf[8];
  for (wchar_t c : s) {
    switch (c) {
      case L'"': o += "\\\""; break;
      case L'\\': o += "\\\\"; break;
      case L'\n': o += "\\n"; break;
      case L'\r': o += "\\r"; break;
      case L'\t': o += "\\t"; break;
      default:
        if (c < 0x20 || c > 0x7e) {
          snprintf(buf, sizeof buf, "\\u%04x", (unsigned)c & 0xffff);
          o += buf;
        } else
          o += (char)c;
    }
  }
  return o + "\"";
}

// Builds "{...}" field by field.
class Obj {
 public:
  Obj& str(const char* k, const std::wstring& v) { return raw(k, quote(v)); }
  Obj& num(const char* k, long long v) { return raw(k, std::to_string(v)); }
  Obj& boolean(const char* k, bool v) { return raw(k, v ? "true" : "false"); }
  // A comma is put before every field but the first; the key is written without escaping and the
  // value is inserted exactly as given, so it must already be JSON.
  Obj& raw(const char* k, const std::string& v) {
    if (!body_.empty()) body_ += ",";
    body_ += "\"" + std::string(k) + "\":" + v;
    return *this;
  }
  std::string done() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

inline std::string array(const std::vector<std::string>& items) {
  std::string o = "[";
  for (size_t i = 0; i < items.size(); i++) o += (i ? "," : "") + items[i];
  return o + "]";
}

// Code points from 0x10000 are split into a high and a low surrogate; smaller ones go in as one
// unit.
inline void appendUtf16(std::wstring& o, uint32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    o += (wchar_t)(0xD800 + (cp >> 10));
    o += (wchar_t)(0xDC00 + (cp & 0x3ff));
  } else
    o += (wchar_t)cp;
}

// Parses ["a","b",...] (UTF-8 input). Returns false on anything else.
inline bool parseStringArray(const std::string& in, std::vector<std::wstring>& out) {
  // Whitespace is allowed around the brackets, strings and commas; strings found are appended to
  // out, including those parsed before a later failure.
  size_t i = 0, n = in.size();
  auto ws = [&] {
    while (i < n && (in[i] == ' ' || in[i] == '\t' || in[i] == '\r' || in[i] == '\n')) i++;
  };
  ws();
  if (i >= n || in[i++] != '[') return false;
  ws();
  // An empty array succeeds and adds nothing.
  if (i < n && in[i] == ']') return true;
  for (;;) {
    ws();
    if (i >= n || in[i++] != '"') return false;
    std::wstring s;
    for (;;) {
      if (i >= n) return false;
      unsigned char c = (unsigned char)in[i++];
      if (c == '"') break;
      if (c == '\\') {
        if (i >= n) return false;
        char e = in[i++];
        switch (e) {
          case 'n': s += L'\n'; break;
          case 'r': s += L'\r'; break;
          case 't': s += L'\t'; break;
          case 'b': s += L'\b'; break;
          case 'f': s += L'\f'; break;
          case 'u': {
            if (i + 4 > n) return false;
            s += (wchar_t)std::stoul(in.substr(i, 4), nullptr, 16);
            i += 4;
            break;
          }
          default: s += (wchar_t)e;
        }
        continue;
      }
      // UTF-8 sequence
      uint32_t cp = c;
      int extra = 0;
      // The lead byte sets how many continuation bytes follow and keeps its payload bits: "é" is
      // C3 A9, giving 0x03, then (0x03 << 6) | 0x29 = 0xE9.
      if (c >= 0xF0) {
        cp = c & 0x07;
        extra = 3;
      } else if (c >= 0xE0) {
        cp = c & 0x0F;
        extra = 2;
      } else if (c >= 0xC0) {
        cp = c & 0x1F;
        extra = 1;
      }
      while (extra-- > 0 && i < n) cp = (cp << 6) | ((unsigned char)in[i++] & 0x3F);
      appendUtf16(s, cp);
    }
    out.push_back(s);
    ws();
    // After each string only a comma, which continues, or a closing bracket, which ends, is
    // accepted.
    if (i >= n) return false;
    if (in[i] == ',') {
      i++;
      continue;
    }
    if (in[i] == ']') return true;
    return false;
  }
}

}  // namespace json
