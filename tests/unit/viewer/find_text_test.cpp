/*
 * Checks searching report lines held as single bytes. findText folds accented capitals when case
 * is ignored, treats underscores and high bytes as word characters for whole-word matches, and
 * searches from the caret down without crossing lines. findNext wraps this in a command: on a miss
 * it asks whether to go on from the top, and on a second miss it shows an information box.
 */
#include "core/viewer/find_text.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace orv {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgOwner;
using platform::MsgResult;

const std::vector<std::string> kText = {
    "Maria JOS\xC9 da Silva",  // JOSÉ in capitals
    "jos\xE9_x jos\xE9 Jo\xE3o",
    "fim",
};

std::vector<std::string_view> views() { return {kText.begin(), kText.end()}; }

TEST(FindText, Cases) {
  struct Case {
    const char* name;
    TextPos start;
    std::string text;
    FindOptions options;
    std::optional<FindHit> expected;
  };
  // The two options are match case and whole word, in that order.
  const FindOptions anyCase{}, exact{true, false}, word{false, true}, exactWord{true, true};
  const std::vector<Case> cases = {
      {"accented capitals match without case", {0, 0}, "jos\xE9", anyCase, FindHit{{0, 6}, {0, 10}}},
      {"match case skips the capitals", {0, 0}, "jos\xE9", exact, FindHit{{1, 0}, {1, 4}}},
      {"underscore joins a word", {1, 0}, "jos\xE9", exactWord, FindHit{{1, 7}, {1, 11}}},
      {"a whole word at the end of the line", {0, 0}, "SILVA", word, FindHit{{0, 14}, {0, 19}}},
      {"part of a word is no whole word", {0, 0}, "ilva", word, std::nullopt},
      {"an accented letter is a word character", {0, 0}, "jo", word, std::nullopt},
      {"from the caret on only", {0, 1}, "maria", anyCase, std::nullopt},
      {"the caret's own position counts", {0, 6}, "JOS\xC9", exact, FindHit{{0, 6}, {0, 10}}},
      {"a caret past the line end goes on below", {0, 99}, "fim", anyCase, FindHit{{2, 0}, {2, 3}}},
      {"a caret past the text finds nothing", {9, 0}, "fim", anyCase, std::nullopt},
      {"no hit across lines", {0, 0}, "Silva\r\njos", anyCase, std::nullopt},
      {"empty text", {0, 0}, "", anyCase, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(findText(views(), c.start, c.text, c.options), c.expected);
  }
}

// Besides letters, digits and '_', bytes such as 0xC7, 0x8A and 0xFF count as word bytes. 0xD7,
// 0xF7 and 0xA0 do not, although they are also high bytes.
TEST(FindText, WordBytes) {
  for (int c : {int{'a'}, int{'Z'}, int{'0'}, int{'_'}, 0xC7, 0xE3, 0x8A, 0xFF})
    EXPECT_TRUE(isWordByte(static_cast<unsigned char>(c))) << c;
  for (int c : {int{' '}, int{'-'}, int{'.'}, 0xD7, 0xF7, 0xA0, 0x0C})
    EXPECT_FALSE(isWordByte(static_cast<unsigned char>(c))) << c;
}

std::string notFound(const std::string& text) { return "N\xE3o foi poss\xEDvel encontrar \"" + text + "\""; }
// The literal is split after "\xED" so that the following "c" is not read as part of the hex
// escape.
std::string question(const std::string& text) {
  return notFound(text) +
         "\rDeseja continuar do in\xED"
         "cio do documento ?";
}

TEST(FindCommand, FoundBelowTheCaretAsksNothing) {
  test::ScriptedUi ui;
  FindOutcome r = findNext(views(), {0, 0}, "maria", {}, ui);
  EXPECT_EQ(r.hit, (FindHit{{0, 0}, {0, 5}}));
  EXPECT_FALSE(r.caretToTop);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(FindCommand, NoStopsAfterTheQuestion) {
  test::ScriptedUi ui;
  ui.answers = {MsgResult::No};
  FindOutcome r = findNext(views(), {1, 0}, "Maria", {}, ui);
  EXPECT_FALSE(r.hit);
  EXPECT_FALSE(r.caretToTop);
  ASSERT_EQ(ui.messages.size(), 1u);
  const auto& q = ui.messages[0];
  EXPECT_EQ(q.text, question("Maria"));
  EXPECT_EQ(q.caption, "orvPC");
  EXPECT_EQ(q.icon, MsgIcon::Question);
  EXPECT_EQ(q.buttons, MsgButtons::YesNo);
  EXPECT_EQ(q.owner, MsgOwner::FindDialog);
}

TEST(FindCommand, YesFindsItFromTheTop) {
  test::ScriptedUi ui;
  ui.answers = {MsgResult::Yes};
  FindOutcome r = findNext(views(), {1, 0}, "Maria", {}, ui);
  EXPECT_EQ(r.hit, (FindHit{{0, 0}, {0, 5}}));
  EXPECT_TRUE(r.caretToTop);
  EXPECT_EQ(ui.messages.size(), 1u);
}

// With match case on, "MARIA" is nowhere in the text. After Yes the search from the top misses
// again, and an OK information box follows. caretToTop still reports the move to the top.
TEST(FindCommand, NotFoundTwiceEndsWithTheInformation) {
  test::ScriptedUi ui;
  ui.answers = {MsgResult::Yes};
  FindOutcome r = findNext(views(), {1, 0}, "MARIA", {true, false}, ui);
  EXPECT_FALSE(r.hit);
  EXPECT_TRUE(r.caretToTop);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, question("MARIA"));
  const auto& info = ui.messages[1];
  EXPECT_EQ(info.text, notFound("MARIA"));
  EXPECT_EQ(info.caption, "orvPC");
  EXPECT_EQ(info.icon, MsgIcon::Information);
  EXPECT_EQ(info.buttons, MsgButtons::Ok);
}

}  // namespace
}  // namespace orv
