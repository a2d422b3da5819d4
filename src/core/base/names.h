// Names that the program derives from the downloaded file's name.
#pragma once

#include <string>
#include <string_view>

namespace orv {

/// The first three characters of the file-name part of `path`, ASCII letters upper-cased.
std::string namePrefix(std::string_view path);

/// True for the portrait report kinds "POR", "PO2" and "PO3".
bool isPortraitKind(std::string_view path);

/// Turns an already lower-cased download name into a proposed target name:
/// every ".orvweb", then every "[1]" .. "[9]" removed, then bytes up to 0x20 trimmed.
std::string CleanDownloadName(std::string_view name);

/// The drive of the executable followed by "\orvtra" (C:\orvtra).
std::string transferDir(std::string_view exePath);

/// Length of `line` minus its length with every `separator` removed, ignoring ASCII case.
int CountOccurrences(std::string_view line, std::string_view separator);

/// The semicolon test of the transfer branch, over the file's bytes.
bool isCSVContent(std::string_view bytes);

/// The proposed save name of a Qlik export (already lower-cased, "qlk" removed,
/// cleaned): a known report number before the first "-" gives the descriptive name.
std::string qlikProposedName(std::string_view cleanedName);

}  // namespace orv
