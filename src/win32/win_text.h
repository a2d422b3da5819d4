// Conversions at the edge between the core's Windows-1252 bytes and the wide
// Win32 API. Always code page 1252, never the machine's ANSI code page.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace orv::win {

/// Windows-1252 bytes to UTF-16; the "?<code point>?" marks that narrowPath
/// writes for characters outside Windows-1252 become those characters again.
std::wstring widen(std::string_view bytes);
/// Report text to UTF-16, byte for byte, marks or not: for the view, the
/// clipboard and the printed page.
std::wstring widenText(std::string_view bytes);
/// UTF-16 to Windows-1252 bytes, as typed or pasted text, without best fit: a
/// character outside Windows-1252 becomes "?", never a look-alike.
std::string narrow(std::wstring_view text);
/// A path to Windows-1252 bytes without losing any character: one outside
/// Windows-1252 is written "?<decimal code point>?". '?' never occurs in a
/// Windows file name, so the mark cannot be mistaken for one, and widen()
/// gives back the very name the system gave us, not a look-alike.
std::string narrowPath(std::wstring_view path);
/// The UTF-16 unit of one Windows-1252 byte (table lookup, for painting).
wchar_t wideOf(unsigned char byte);

/// The system's text for an error code, without trailing spaces, line breaks and full stops.
std::string systemReason(DWORD error);

}  // namespace orv::win
