// The tags cut from the input file's name; together they name the company logo.
#pragma once

#include <string>
#include <string_view>

namespace orv {

/// The text after the first "#" up to three characters before the first "[" of
/// that text ("" without "#", without "[" or with "[" within the first four).
std::string companyTagOf(std::string_view path);
/// The last three characters of the name before its first "." and first "[".
std::string fileTagOf(std::string_view path);

/// The window caption: the file-name part, the application title and the version text.
std::string captionFor(std::string_view fileName, std::string_view appTitle, std::string_view versionText);

/// "v." and the four numbers of a file version, for example v.1.19.3.0.
std::string versionText(unsigned major, unsigned minor, unsigned release, unsigned build);

}  // namespace orv
