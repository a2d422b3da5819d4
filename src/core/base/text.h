// Byte-string helpers for Windows-1252 text. The core never converts code
// pages: every std::string here holds the 8-bit bytes the system works with.
#pragma once

#include <string>
#include <string_view>

namespace orv {

/// Upper-cases the ASCII letters only.
std::string asciiUpper(std::string_view s);
/// Lower-cases the ASCII letters only.
std::string asciiLower(std::string_view s);
/// Lower-cases ASCII and the accented capitals of Windows-1252 (0xC0-0xDE but 0xD7,
/// and the three capitals Š Œ Ž / Ÿ that sit in 0x80-0x9F).
std::string lowerCp1252(std::string_view s);

/// Removes leading and trailing bytes up to 0x20 (spaces and control characters).
std::string_view trimControls(std::string_view s);

/// Replaces every occurrence of `what` (exact case); an empty `what` changes nothing.
std::string replaceAll(std::string_view s, std::string_view what, std::string_view with);
/// Removes the first occurrence of `what` (exact case).
std::string removeFirst(std::string_view s, std::string_view what);

/// The file-name part of a path: what follows the last '\', '/' or ':'.
std::string_view fileNamePart(std::string_view path);
/// The directory part of a path including its last separator ("" when none).
std::string_view directoryPart(std::string_view path);
/// The text from the last '.' of the file-name part on ("" when it has none).
std::string_view extensionPart(std::string_view path);

bool startsWith(std::string_view s, std::string_view prefix);

}  // namespace orv
