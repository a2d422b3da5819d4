/*
 * Checks the viewer's pure editing rules: where each caret key moves with and without Ctrl, what
 * backspace and delete remove, how selection and line queries given as plain numbers are clamped
 * to the text, and how an offset maps to a client pixel point. Each rule takes a DisplayText and a
 * small state and returns a value, so every test is a table of inputs and expected results. The
 * last test covers the report-name helpers and the empty-report notice.
 */
#include "core/viewer/edit_rules.h"

#include <gtest/gtest.h>

#include "core/viewer/open_report.h"
#include "core/viewer/report_tags.h"
#include "support/fakes.h"

namespace orv {
namespace {

// Offsets: line 0 starts at 0, 1 at 8, 2 at 12, 3 at 14, 4 at 26; 29 in all.
const std::vector<std::string> kLines = {"abcdef", "xy", "", "0123456789", "end"};

// The views point into the strings of lines, so that vector must outlive the returned text.
DisplayText textOf(const std::vector<std::string>& lines) {
  DisplayText t;
  t.assign(nullptr, std::vector<std::string_view>(lines.begin(), lines.end()));
  return t;
}

TEST(EditRules, CaretKeys) {
  const DisplayText text = textOf(kLines);
  using K = CaretKey;
  const std::optional<size_t> noScroll;
  struct Case {
    const char* name;
    K key;
    bool ctrl;
    ViewState view;  // caret, wanted column, top line, page lines
    CaretMove expected;
  };
  const std::vector<Case> cases = {
      {"left within a line", K::Left, false, {{0, 3}, 3, 0, 2}, {true, {0, 2}, 2, noScroll}},
      {"left at a line start goes to the end of the line above",
       K::Left,
       false,
       {{1, 0}, 0, 0, 2},
       {true, {0, 6}, 6, noScroll}},
      {"left at the start of the text stays", K::Left, false, {{0, 0}, 0, 0, 2}, {true, {0, 0}, 0, noScroll}},
      {"right at a line end goes to the next line", K::Right, false, {{1, 2}, 2, 0, 2}, {true, {2, 0}, 0, noScroll}},
      {"right at the end of the text stays", K::Right, false, {{4, 3}, 3, 3, 2}, {true, {4, 3}, 3, noScroll}},
      {"down onto a short line keeps the wanted column",
       K::Down,
       false,
       {{0, 5}, 5, 0, 2},
       {true, {1, 2}, 5, noScroll}},
      {"down past short lines takes the wanted column again",
       K::Down,
       false,
       {{2, 0}, 5, 0, 2},
       {true, {3, 5}, 5, noScroll}},
      {"up on the first line goes to the wanted column", K::Up, false, {{0, 2}, 4, 0, 2}, {true, {0, 4}, 4, noScroll}},
      {"down on the last line stays on it", K::Down, false, {{4, 1}, 1, 3, 2}, {true, {4, 1}, 1, noScroll}},
      {"home", K::Home, false, {{3, 7}, 7, 0, 2}, {true, {3, 0}, 0, noScroll}},
      {"end", K::End, false, {{3, 2}, 2, 0, 2}, {true, {3, 10}, 10, noScroll}},
      {"ctrl+home", K::Home, true, {{3, 7}, 7, 2, 2}, {true, {0, 0}, 0, noScroll}},
      {"ctrl+end", K::End, true, {{1, 1}, 1, 0, 2}, {true, {4, 3}, 3, noScroll}},
      {"page up scrolls and moves a page", K::PageUp, false, {{4, 1}, 1, 3, 2}, {true, {2, 0}, 1, 1}},
      {"page up near the top stops at the first line", K::PageUp, false, {{1, 1}, 1, 1, 2}, {true, {0, 1}, 1, 0}},
      {"page down scrolls and moves a page", K::PageDown, false, {{0, 1}, 1, 0, 2}, {true, {2, 0}, 1, 2}},
      {"page down near the end stops at the last line", K::PageDown, false, {{3, 4}, 4, 2, 2}, {true, {4, 3}, 4, 4}},
      {"ctrl+page up goes to the top row", K::PageUp, true, {{4, 2}, 2, 3, 2}, {true, {3, 2}, 2, noScroll}},
      {"ctrl+page down goes to the bottom row", K::PageDown, true, {{0, 1}, 1, 1, 2}, {true, {2, 0}, 1, noScroll}},
      {"ctrl+up only scrolls", K::Up, true, {{3, 2}, 9, 2, 2}, {false, {3, 2}, 9, 1}},
      {"ctrl+up at the top stays", K::Up, true, {{3, 2}, 2, 0, 2}, {false, {3, 2}, 2, 0}},
      {"ctrl+down only scrolls", K::Down, true, {{3, 2}, 2, 2, 2}, {false, {3, 2}, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(caretMove(text, c.key, c.ctrl, c.view), c.expected);
  }
}

// With no lines, every key leaves the caret at {0,0}, even with a wanted column of 3, and neither
// backspace nor delete has anything to take.
TEST(EditRules, KeysInAnEmptyView) {
  const DisplayText empty;
  for (CaretKey k :
       {CaretKey::Left, CaretKey::Right, CaretKey::Up, CaretKey::Down, CaretKey::End, CaretKey::PageDown}) {
    EXPECT_EQ(caretMove(empty, k, false, {{0, 0}, 3, 0, 10}).caret, (TextPos{0, 0}));
  }
  EXPECT_EQ(backspaceRange(empty, {0, 0}), std::nullopt);
  EXPECT_EQ(deleteRange(empty, {0, 0}), std::nullopt);
}

TEST(EditRules, BackspaceAndDelete) {
  const DisplayText text = textOf(kLines);
  using R = std::optional<TextRange>;
  struct Case {
    const char* name;
    bool backspace;
    TextPos caret;
    R expected;
  };
  // Backspace takes the character before the caret or the break ending the line above. Delete
  // takes the character at the caret or the break ending its line. At the text's ends there is no
  // range.
  const std::vector<Case> cases = {
      {"backspace within a line", true, {0, 3}, TextRange{{0, 2}, {0, 3}}},
      {"backspace at a line start takes the break above", true, {3, 0}, TextRange{{2, 0}, {3, 0}}},
      {"backspace at the start of the text", true, {0, 0}, std::nullopt},
      {"delete within a line", false, {0, 3}, TextRange{{0, 3}, {0, 4}}},
      {"delete at a line end takes the break below", false, {1, 2}, TextRange{{1, 2}, {2, 0}}},
      {"delete at the end of the text", false, {4, 3}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.backspace ? backspaceRange(text, c.caret) : deleteRange(text, c.caret), c.expected);
  }
}

TEST(EditRules, BackspaceAtALineStartJoinsTheLines) {
  DisplayText text = textOf(kLines);
  const auto r = backspaceRange(text, {1, 0});
  ASSERT_TRUE(r);
  EXPECT_EQ(text.replace(r->from, r->to, ""), (TextPos{0, 6}));
  EXPECT_EQ(text.lineCount(), 4u);
  EXPECT_EQ(text.line(0), "abcdefxy");
}

TEST(EditRules, SetSel) {
  struct Case {
    long long start, end;
    std::optional<OffsetRange> expected;
  };
  // The text is 29 long. A start of -1 gives no range, a negative start becomes 0, an end of -1
  // means the end of the text, and values past it clamp to 29. The order is kept, so a backward
  // range stays backward.
  const std::vector<Case> cases = {
      {-1, 5, std::nullopt},                                   // the selection collapses onto the caret
      {3, 7, OffsetRange{3, 7}},   {7, 3, OffsetRange{7, 3}},  // backwards: the caret ends at the start
      {-5, 2, OffsetRange{0, 2}},  {10, -1, OffsetRange{10, 29}},
      {0, -1, OffsetRange{0, 29}}, {40, 50, OffsetRange{29, 29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + ", " + std::to_string(c.end));
    EXPECT_EQ(setSelRange(c.start, c.end, 29), c.expected);
  }
}

TEST(EditRules, LineMessages) {
  const DisplayText text = textOf(kLines);
  const TextPos caret{3, 4};
  struct Case {
    long long arg;
    long long lineIndex;
    size_t lineFromChar, lineLength;
  };
  // For EM_LINEINDEX the argument is a line; for the others an offset.
  const std::vector<Case> cases = {
      {-1, 14, 3, 10},  // the caret's line
      {0, 0, 0, 6},    {1, 8, 0, 6},   {3, 14, 0, 6},  {4, 26, 0, 6},  {5, -1, 0, 6},
      {9, -1, 1, 2},   {12, -1, 2, 0}, {28, -1, 4, 3}, {29, -1, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(lineIndex(text, c.arg, caret), c.lineIndex);
    EXPECT_EQ(lineFromChar(text, c.arg, caret), c.lineFromChar);
    EXPECT_EQ(lineLength(text, c.arg, caret), c.lineLength);
  }
  const DisplayText empty;
  EXPECT_EQ(lineIndex(empty, 0, {}), 0);
  EXPECT_EQ(lineIndex(empty, 1, {}), -1);
  EXPECT_EQ(lineLength(empty, 0, {}), 0u);
}

TEST(EditRules, PosFromChar) {
  const DisplayText text = textOf(kLines);
  // Scrolled one line down and one column right; cells of 7 x 11 pixels.
  auto at = [&](size_t offset) { return posFromChar(text, offset, 1, 1, 7, 11); };
  EXPECT_EQ(at(16), (ClientPoint{7, 22}));   // line 3, column 2
  EXPECT_EQ(at(29), (ClientPoint{14, 33}));  // the end of the text
  EXPECT_EQ(at(0), (ClientPoint{-7, -11}));  // scrolled out above and left
  EXPECT_EQ(at(30), std::nullopt);
}

// The "REL" name aligns pages and the "POR" one does not. The file tag is the "ABC" after the
// number. An empty-report notice appears only for a count of 0, as one information box.
TEST(OpenReport, AlignmentTagsAndTheEmptyNotice) {
  EXPECT_TRUE(alignsPages("C:\\d\\REL0001#0099ABC[1].orvweb"));
  EXPECT_FALSE(alignsPages("C:\\d\\POR0001#0099ABC[1].orvweb"));

  ReportProfile profile;
  takeReportTags(profile, "C:\\d\\REL0001#0099ABC[1].orvweb");
  EXPECT_EQ(profile.companyTag, companyTagOf("C:\\d\\REL0001#0099ABC[1].orvweb"));
  EXPECT_EQ(profile.fileTag, "ABC");

  test::ScriptedUi ui;
  noticeEmptyReport(1, ui);
  EXPECT_TRUE(ui.messages.empty());
  noticeEmptyReport(0, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Parece que este arquivo est\xE1 vazio. Tente baix\xE1-lo novamente.");
  EXPECT_EQ(ui.messages[0].caption, "Orv Roradadu");
  EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Information);
}

}  // namespace
}  // namespace orv
