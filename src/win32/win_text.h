// Conversions at the edge between the core's Windows-1252 bytes and the wide
// Win32 API. Always code page 1252, never the machine's ANSI code page.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace orv::win {

std::wstring widen(std::string_view bytes);
std::string narrow(std::wstring_view text);
/// The UTF-16 unit of one Windows-1252 byte (table lookup, for painting).
wchar_t wideOf(unsigned char byte);

/// The system's text for an error code, without trailing spaces, line breaks and full stops.
std::string systemReason(DWORD error);

}  // namespace orv::win
