/*
 * Derives names and kinds from downloaded file names and paths. This covers the prefixes, the
 * cleaned proposed names, the transfer folder, the semicolon test for CSV content and the
 * descriptive report names looked up by number.
 */
#include "core/base/names.h"

#include <charconv>

#include "core/base/lines.h"
#include "core/base/text.h"

namespace orv {

std::string namePrefix(std::string_view path) { return asciiUpper(fileNamePart(path).substr(0, 3)); }

bool isPortraitKind(std::string_view path) {
  std::string p = namePrefix(path);
  return p == "POR" || p == "PO2" || p == "PO3";
}

std::string CleanDownloadName(std::string_view name) {
  std::string s = replaceAll(name, ".orvweb", "");
  for (char d = '1'; d <= '9'; ++d) {
    const char token[] = {'[', d, ']', '\0'};
    s = replaceAll(s, token, "");
  }
  return std::string(trimControls(s));
}

std::string transferDir(std::string_view exePath) {
  // ExtractFileDrive: "C:" for a drive path, "\\server\share" for a UNC path.
  std::string drive;
  // For "C:\Prog\orvpc.exe" the drive is "C:" and the result is "C:\orvtra"; a path in neither
  // form gives "\orvtra".
  if (exePath.size() >= 2 && exePath[1] == ':') {
    drive = std::string(exePath.substr(0, 2));
  } else if (startsWith(exePath, "\\\\")) {
    size_t server = exePath.find('\\', 2);
    // For "\\srv\share\x.exe" the drive is "\\srv\share"; without a further backslash, substr
    // keeps the rest of the path.
    size_t share = server == std::string_view::npos ? server : exePath.find('\\', server + 1);
    drive = std::string(exePath.substr(0, share));
  }
  return drive + "\\orvtra";
}

int CountOccurrences(std::string_view line, std::string_view separator) {
  if (separator.empty()) return 0;
  std::string hay = asciiUpper(line), needle = asciiUpper(separator);
  size_t removed = 0, pos = 0;
  while ((pos = hay.find(needle, pos)) != std::string::npos) {
    // Characters removed are counted rather than matches, so "a;;b" with separator ";;" gives 2;
    // with ";" the result equals the number of semicolons.
    removed += needle.size();
    pos += needle.size();
  }
  return static_cast<int>(removed);
}

bool isCSVContent(std::string_view bytes) {
  LineSplit split = splitLines(bytes);
  if (split.lines.empty()) return false;
  int common = -1;
  for (std::string_view line : split.lines) {
    int n = CountOccurrences(line, ";");
    // Every line must have the same count, so a line without semicolons among lines with them
    // fails; the final test then requires at least one per line.
    if (common >= 0 && n != common) return false;
    common = n;
  }
  return common >= 1;
}

namespace {
struct QlikReport {
  int number;
  const char* name;
};
constexpr QlikReport kQlikReports[] = {
    {201, "CTRCS DISPONIVEIS PARA FATURAR 30-90 DIAS - QLIK - "},
    {202, "CONTAS A PAGAR - MENSAL - QLIK - "},
    {203, "CTRCS EMITIDOS - MENSAL - QLIK - "},
    {211, "CTRCS ATRASADOS DE ENTREGA - QLIK - "},
    {220, "RESULTADO DE VIAGENS DE VEICULOS - QLIK - "},
    {231, "CTRCS COM RESULTADO COMERCIAL NEGATIVO - QLIK - "},
    {240, "FATURAS VENCIDAS - QLIK - "},
};

// StrToIntDef(text, 0): an optional sign and decimal digits, nothing else.
int numberOrZero(std::string_view text) {
  std::string_view t = text;
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // Leftover characters, an empty text or a value outside int range give 0: "12a" and "+" both
  // give 0, while "+12" gives 12.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return 0;
  return value;
}
}  // namespace

std::string qlikProposedName(std::string_view name) {
  size_t dash = name.find('-');
  int number = dash == std::string_view::npos ? 0 : numberOrZero(name.substr(0, dash));
  for (const QlikReport& r : kQlikReports) {
    if (r.number != number) continue;
    // For "202-abcdefghij.csv" the result is the report name, then "abcdef", a space and "ghij";
    // anything after those ten characters is dropped.
    std::string_view rest = name.substr(dash + 1);
    std::string out = r.name;
    out.append(rest.substr(0, 6));
    out.push_back(' ');
    if (rest.size() > 6) out.append(rest.substr(6, 4));
    return out;
  }
  // An unknown number, including the 0 from a missing dash or an unreadable prefix, returns the
  // name unchanged.
  return std::string(name);
}

}  // namespace orv
