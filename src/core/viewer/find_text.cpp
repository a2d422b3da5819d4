/*
 * Finds text in the report lines, with or without case and optionally as a whole word; findNext
 * asks whether to restart from the top when nothing follows the caret. Case is ignored by folding
 * bytes through a table built at compile time and comparing them with a needle folded once per
 * search. Whole-word hits are checked against isWordByte.
 */
#include "core/viewer/find_text.h"
#include "core/base/texts.h"

#include <algorithm>
#include <array>

namespace orv {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgOwner;
using platform::MsgResult;

constexpr const char* kFindCaption = kViewerCaption;

// ASCII capitals and the listed high bytes are shifted by the offsets shown; every other byte
// folds to itself.
constexpr std::array<unsigned char, 256> makeFoldTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    int f = c;
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) f = c + 0x20;
    if (c == 0x8A || c == 0x8C || c == 0x8E) f = c + 0x10;  // Š Œ Ž
    if (c == 0x9F) f = 0xFF;                                // Ÿ
    t[c] = static_cast<unsigned char>(f);
  }
  return t;
}
constexpr auto kFold = makeFoldTable();

unsigned char fold(char c) { return kFold[static_cast<unsigned char>(c)]; }

bool equalFolded(std::string_view hay, size_t pos, std::string_view foldedNeedle) {
  for (size_t i = 0; i < foldedNeedle.size(); ++i)
    if (fold(hay[pos + i]) != static_cast<unsigned char>(foldedNeedle[i])) return false;
  return true;
}

size_t findFolded(std::string_view hay, std::string_view foldedNeedle, size_t from) {
  if (foldedNeedle.size() > hay.size()) return std::string_view::npos;
  // foldedNeedle must not be empty; findText refuses an empty search text before this is reached.
  // The first byte is checked before the full compare.
  const auto first = static_cast<unsigned char>(foldedNeedle[0]);
  for (size_t pos = from; pos + foldedNeedle.size() <= hay.size(); ++pos)
    if (fold(hay[pos]) == first && equalFolded(hay, pos, foldedNeedle)) return pos;
  return std::string_view::npos;
}

bool isWholeWordAt(std::string_view line, size_t pos, size_t len) {
  // A line's start or end counts as a word boundary. "car" inside "scar" at 1 fails because "s" is
  // a word byte.
  if (pos > 0 && isWordByte(static_cast<unsigned char>(line[pos - 1]))) return false;
  if (pos + len < line.size() && isWordByte(static_cast<unsigned char>(line[pos + len]))) return false;
  return true;
}

}  // namespace

bool isWordByte(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return true;
  switch (c) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:  // ƒ Š Œ Ž
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:  // š œ ž Ÿ
    case 0xAA:
    case 0xB5:
    case 0xBA:  // ª µ º
      return true;
    default: return c >= 0xC0 && c != 0xD7 && c != 0xF7;  // À..ÿ without × and ÷
  }
}

std::optional<FindHit> findText(const std::vector<std::string_view>& lines, TextPos start, std::string_view text,
                                FindOptions options) {
  // Lines hold no breaks, so a text with CR or LF could never match.
  if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  std::string folded;
  if (!options.matchCase) {
    folded.resize(text.size());
    std::transform(text.begin(), text.end(), folded.begin(), [](char c) { return static_cast<char>(fold(c)); });
  }
  for (size_t l = start.line; l < lines.size(); ++l) {
    std::string_view line = lines[l];
    // Only the start line begins at the caret column (clamped); later lines start at column 0.
    size_t pos = l == start.line ? std::min(start.col, line.size()) : 0;
    while (true) {
      pos = options.matchCase ? line.find(text, pos) : findFolded(line, folded, pos);
      if (pos == std::string_view::npos) break;
      if (!options.wholeWord || isWholeWordAt(line, pos, text.size())) return FindHit{{l, pos}, {l, pos + text.size()}};
      // A hit rejected as part of a word moves on one byte, so "cat" in "cats cat" skips 0 and is
      // found at 5.
      ++pos;
    }
  }
  return std::nullopt;
}

std::string notFoundMessage(std::string_view text) {
  return "N\xE3o foi poss\xEDvel encontrar \"" + std::string(text) + "\"";
}

FindOutcome findNext(const std::vector<std::string_view>& lines, TextPos caret, const std::string& text,
                     FindOptions options, platform::Ui& ui) {
  // An empty search text returns nothing and shows no message.
  if (text.empty()) return {};
  if (auto hit = findText(lines, caret, text, options)) return {hit, false};
  const std::string question = notFoundMessage(text) +
                               "\rDeseja continuar do in\xED"
                               "cio do documento ?";
  if (ui.messageBox(question, kFindCaption, MsgIcon::Question, MsgButtons::YesNo, MsgOwner::FindDialog) !=
      MsgResult::Yes)
    return {};
  // The restart searches the whole text from {0,0}, including what lay after the caret, and sets
  // the second member to true.
  FindOutcome outcome{findText(lines, {0, 0}, text, options), true};
  if (!outcome.hit)
    ui.messageBox(notFoundMessage(text), kFindCaption, MsgIcon::Information, MsgButtons::Ok, MsgOwner::FindDialog);
  return outcome;
}

}  // namespace orv
