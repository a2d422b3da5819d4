// The command line as the shell hands it to the program: the words of the
// line, where double quotes only group (a quoted folder may end in a
// backslash, as installers pass it: reg "C:\Prog\").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv {

/// Splits at spaces and tabs outside double quotes. A double quote opens or
/// closes a quoted part and is dropped; every other character, a backslash
/// before a quote included, is taken as it is. The first word is the program.
std::vector<std::wstring> splitCommandLine(std::wstring_view line);

}  // namespace orv
