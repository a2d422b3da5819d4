// Any UTF-16 text as the program's command line. The first byte picks how the
// rest becomes the line: in pairs as UTF-16 code units, or byte by byte with
// the low bytes mapped onto the characters that matter (space, tab, double
// quote, backslash). Double quotes only group and are dropped; the words join
// back into the line without its separators; quoting every word and joining
// with spaces gives the same words again.
// dictionary: command_line.dict
#include <string>
#include <vector>

#include "core/app/command_line.h"
#include "fuzz_target.h"

namespace {

std::wstring lineOf(std::string_view bytes) {
  std::wstring line;
  if (bytes.empty()) return line;
  const bool pairs = (bytes[0] & 1) != 0;
  bytes.remove_prefix(1);
  if (pairs) {
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      line +=
          static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    return line;
  }
  static const wchar_t kMapped[] = {L' ', L'\t', L'"', L'\\', L'a', L'\x0151', L'\x4E2D', L'\xD83D'};
  for (unsigned char c : bytes) line += c < 8 ? kMapped[c] : static_cast<wchar_t>(c);
  return line;
}

bool separator(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring joinQuoted(const std::vector<std::wstring>& words) {
  std::wstring out;
  for (const auto& w : words) out += (out.empty() ? L"\"" : L" \"") + w + L"\"";
  return out;
}

}  // namespace

ORV_FUZZ_TARGET(command_line) {
  const std::wstring line = lineOf(bytes);
  const std::vector<std::wstring> words = orv::splitCommandLine(line);

  // The line without its quotes and without the separators outside quotes.
  std::wstring kept;
  bool quoted = false, anyQuote = false;
  for (wchar_t c : line) {
    if (c == L'"') {
      quoted = !quoted;
      anyQuote = true;
    } else if (quoted || !separator(c)) {
      kept += c;
    }
  }
  std::wstring joined;
  for (const auto& w : words) {
    ORV_FUZZ_CHECK(w.find(L'"') == std::wstring::npos);
    // A word is empty, or holds a space or tab, only through quotes.
    if (w.empty() || w.find_first_of(L" \t") != std::wstring::npos) ORV_FUZZ_CHECK(anyQuote);
    joined += w;
  }
  ORV_FUZZ_CHECK(joined == kept);
  // No quote at all: the words are exactly the runs between separators.
  if (!anyQuote) {
    size_t n = 0;
    for (size_t i = 0; i < line.size(); ++i) n += !separator(line[i]) && (i == 0 || separator(line[i - 1]));
    ORV_FUZZ_CHECK(words.size() == n);
  }

  ORV_FUZZ_CHECK(orv::splitCommandLine(joinQuoted(words)) == words);
  ORV_FUZZ_CHECK(orv::splitCommandLine(L" \t" + line + L"\t ") == words || quoted);
  // Words that need no quotes join back with single spaces.
  bool plain = true;
  std::wstring spaced;
  for (const auto& w : words) {
    plain = plain && !w.empty() && w.find_first_of(L" \t") == std::wstring::npos;
    spaced += (spaced.empty() ? L"" : L" ") + w;
  }
  if (plain) ORV_FUZZ_CHECK(orv::splitCommandLine(spaced) == words);
}
