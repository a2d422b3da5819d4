// Conversions at the edge between the core's Windows-1252 bytes and the wide
// Win32 API. Always code page 1252, never the machine's ANSI code page.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace orv::win {

std::wstring widen(std::string_view bytes);
/// Without best fit: a character that has no Windows-1252 byte becomes "?"
/// (which no file name holds), never a look-alike.
std::string narrow(std::wstring_view text);
/// A path the core can carry, or nothing when one of its characters has no
/// Windows-1252 byte (such a path names no file the program can open).
std::optional<std::string> narrowPath(std::wstring_view path);
/// The path of a file to read; one the core cannot carry is a file not found
/// ("Cannot open file" with the system's reason for a missing file).
std::string openablePath(std::wstring_view path);
/// The UTF-16 unit of one Windows-1252 byte (table lookup, for painting).
wchar_t wideOf(unsigned char byte);

/// The system's text for an error code, without trailing spaces, line breaks and full stops.
std::string systemReason(DWORD error);

}  // namespace orv::win
