// The view's editing rules under a script of keys and edit messages taken from
// the input's last bytes; the rest is the loaded report. Every caret and range
// the rules hand out lies in the text, EM_SETSEL clamps as documented, and the
// offset messages (line index, line from char, line length, position from
// char) agree with each other and with the text's own offsets.
// dictionary: report.dict
#include <algorithm>
#include <memory>
#include <string>

#include "core/viewer/display_text.h"
#include "core/viewer/edit_rules.h"
#include "core/viewer/report_loader.h"
#include "fuzz_target.h"

namespace {

using orv::DisplayText;
using orv::TextPos;

bool inText(const DisplayText& view, TextPos p) { return view.clamp(p) == p; }

void checkOffsets(const DisplayText& view, long long line, size_t offset, TextPos caret) {
  const size_t lines = std::max<size_t>(view.lineCount(), 1);
  const long long start = orv::lineIndex(view, line, caret);
  const size_t asked = line < 0 ? caret.line : static_cast<size_t>(line);
  if (asked >= lines) {
    ORV_FUZZ_CHECK(start == -1);
  } else {
    ORV_FUZZ_CHECK(start >= 0 && static_cast<size_t>(start) <= view.length());
    ORV_FUZZ_CHECK(view.posOf(static_cast<size_t>(start)) == (TextPos{asked, 0}));
    ORV_FUZZ_CHECK(orv::lineFromChar(view, start, caret) == asked);
    const size_t len = orv::lineLength(view, start, caret);
    ORV_FUZZ_CHECK(len == (asked < view.lineCount() ? view.line(asked).size() : 0));
    if (asked + 1 < view.lineCount())  // a line break counts two
      ORV_FUZZ_CHECK(orv::lineIndex(view, static_cast<long long>(asked + 1), caret) ==
                     start + static_cast<long long>(len) + 2);
  }
  ORV_FUZZ_CHECK(orv::lineFromChar(view, -1, caret) == caret.line);
  ORV_FUZZ_CHECK(orv::lineLength(view, -1, caret) ==
                 (caret.line < view.lineCount() ? view.line(caret.line).size() : 0));

  const auto point = orv::posFromChar(view, offset, 3, 2, 8, 16);
  if (offset > view.length()) {
    ORV_FUZZ_CHECK(!point);
    return;
  }
  const TextPos p = view.posOf(offset);
  // An offset between the CR and the LF of a break stands at the end of its line.
  const size_t back = view.offsetOf(p);
  ORV_FUZZ_CHECK(inText(view, p) && (back == offset || back + 1 == offset));
  ORV_FUZZ_CHECK(point && point->x == (static_cast<long long>(p.col) - 2) * 8 &&
                 point->y == (static_cast<long long>(p.line) - 3) * 16);
  ORV_FUZZ_CHECK(orv::lineFromChar(view, static_cast<long long>(offset), caret) == p.line);
  const long long lineStart = orv::lineIndex(view, static_cast<long long>(p.line), caret);
  ORV_FUZZ_CHECK(lineStart >= 0 && static_cast<size_t>(lineStart) + p.col == view.offsetOf(p));
}

}  // namespace

ORV_FUZZ_TARGET(edit_rules) {
  constexpr size_t kStep = 6;
  const size_t scriptSize = std::min<size_t>(bytes.size() / 2, 24 * kStep) / kStep * kStep;
  const std::string_view text = bytes.substr(0, bytes.size() - scriptSize);
  const std::string_view script = bytes.substr(text.size());

  auto file = std::make_shared<const std::string>(text);
  orv::ReportProfile profile;
  orv::LoadedReport loaded = orv::LoadReportBytes(file, profile, true);
  DisplayText view;
  view.assign(file, loaded.display);

  orv::ViewState state;
  state.pageLines = 1 + text.size() % 40;
  for (size_t at = 0; at + kStep <= script.size(); at += kStep) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(script[at + i]); };
    auto s = [&](size_t i) { return static_cast<long long>(static_cast<signed char>(script[at + i])); };
    const size_t length = view.length();
    switch (b(0) % 5) {
      case 0: {  // a caret key
        const auto key = static_cast<orv::CaretKey>(b(1) % 8);
        const orv::CaretMove move = orv::caretMove(view, key, (b(1) & 8) != 0, state);
        if (move.moveCaret) {
          ORV_FUZZ_CHECK(inText(view, move.caret));
          state.caret = move.caret;
          state.wantedCol = move.wantedCol;
        }
        if (move.topLine) state.topLine = std::min(*move.topLine, view.lineCount());
        break;
      }
      case 1: {  // Backspace or Delete with nothing selected
        const bool back = (b(1) & 1) != 0;
        const auto range = back ? orv::backspaceRange(view, state.caret) : orv::deleteRange(view, state.caret);
        if (!range) {
          ORV_FUZZ_CHECK(back ? view.offsetOf(state.caret) == 0 : view.offsetOf(state.caret) == length);
          break;
        }
        ORV_FUZZ_CHECK(inText(view, range->from) && inText(view, range->to) && range->from < range->to);
        const size_t from = view.offsetOf(range->from), to = view.offsetOf(range->to);
        // One byte, or one line break (two characters).
        ORV_FUZZ_CHECK(to - from == (range->from.line == range->to.line ? 1u : 2u));
        ORV_FUZZ_CHECK((back ? to : from) == view.offsetOf(state.caret));
        state.caret = view.replace(range->from, range->to, "");
        ORV_FUZZ_CHECK(view.length() == length - (to - from) && inText(view, state.caret));
        break;
      }
      case 2: {  // EM_SETSEL with any signed arguments
        const long long start = b(1) == 0xFF ? -1 : s(1) * 37 + s(2);
        const long long end = s(3) * 37 + s(4);
        const auto sel = orv::setSelRange(start, end, length);
        if (start == -1) {
          ORV_FUZZ_CHECK(!sel);
          break;
        }
        const auto len = static_cast<long long>(length);
        ORV_FUZZ_CHECK(sel && sel->anchor <= length && sel->caret <= length);
        ORV_FUZZ_CHECK(static_cast<long long>(sel->anchor) == std::clamp(start, 0LL, len));
        ORV_FUZZ_CHECK(static_cast<long long>(sel->caret) == (end < 0 || end > len ? len : end));
        state.caret = view.posOf(sel->caret);
        ORV_FUZZ_CHECK(inText(view, state.caret));
        break;
      }
      case 3:  // the offset messages
        checkOffsets(view, s(1) < -100 ? -1 : s(1) + b(2), static_cast<size_t>(b(3)) * 3 + b(4), state.caret);
        break;
      default: {  // typing: a piece of the report at the caret
        const std::string_view typed = text.substr(b(1) % (text.size() + 1), b(2) % 9);
        state.caret = view.replace(state.caret, state.caret, typed);
        ORV_FUZZ_CHECK(inText(view, state.caret));
      }
    }
    ORV_FUZZ_CHECK(inText(view, state.caret));
  }
}
