/*
 * Splits a shell command line into words in one pass, skipping blanks between words and toggling a
 * quoted flag at each double quote.
 */
#include "core/app/command_line.h"

namespace orv {

std::vector<std::wstring> splitCommandLine(std::wstring_view line) {
  std::vector<std::wstring> words;
  size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
    if (i == line.size()) break;
    std::wstring word;
    bool quoted = false;
    // Example: a"b c"d yields the single word ab cd, because the blank falls inside quotes.
    for (; i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t')); ++i) {
      if (line[i] == L'"') {
        quoted = !quoted;
      } else {
        word += line[i];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace orv
