/*
 * Checks DisplayText's line-based editing. The text reads back with "\r\n" between lines, and
 * replace returns the position just after what it inserted. Undo takes edits back newest first and
 * returns false once none are left. Offsets count each line break as two characters.
 */
#include <gtest/gtest.h>

#include "core/viewer/display_text.h"

namespace orv {
namespace {

DisplayText make(const std::string& s) {
  auto bytes = std::make_shared<const std::string>(s);
  std::vector<std::string_view> lines;
  size_t p = 0;
  for (;;) {
    size_t q = bytes->find('\n', p);
    lines.emplace_back(std::string_view(*bytes).substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  DisplayText t;
  t.assign(bytes, lines);
  return t;
}

TEST(DisplayText, TypingPastingAndUndo) {
  DisplayText t = make("abc\ndef\nghi");
  EXPECT_EQ(t.text(), "abc\r\ndef\r\nghi");
  TextPos after = t.replace({1, 1}, {1, 1}, "X");
  EXPECT_EQ(after, (TextPos{1, 2}));
  EXPECT_EQ(t.line(1), "dXef");
  // Both "\r\n" and a bare "\n" split the inserted text. The range ends inside "ghi" at column 1,
  // so "hi" becomes the third line and the returned position is its start.
  after = t.replace({0, 2}, {2, 1}, "1\r\n2\n");
  EXPECT_EQ(t.text(), "ab1\r\n2\r\nhi");
  EXPECT_EQ(after, (TextPos{2, 0}));
  EXPECT_TRUE(t.modified);
  EXPECT_TRUE(t.undo());
  EXPECT_EQ(t.text(), "abc\r\ndXef\r\nghi");
  EXPECT_TRUE(t.undo());
  EXPECT_EQ(t.text(), "abc\r\ndef\r\nghi");
  EXPECT_FALSE(t.undo());
}

TEST(DisplayText, EditControlOffsets) {
  DisplayText t = make("ab\n\ncd");
  // "ab", "" and "cd" with two breaks of two give 8. {2,1} is 2+2+0+2+1 = 7, and offsets past the
  // end clamp to the last position {2,2}.
  EXPECT_EQ(t.length(), 8u);
  EXPECT_EQ(t.offsetOf({2, 1}), 7u);
  EXPECT_EQ(t.posOf(4), (TextPos{1, 0}));
  EXPECT_EQ(t.posOf(99), (TextPos{2, 2}));
  // The two positions are given in reverse order and still yield the text between them.
  EXPECT_EQ(t.textBetween({2, 1}, {0, 1}), "b\r\n\r\nc");
}

TEST(DisplayText, EditingAnEmptyView) {
  DisplayText t;
  EXPECT_EQ(t.length(), 0u);
  t.replace({5, 5}, {0, 0}, "x");
  EXPECT_EQ(t.text(), "x");
}

}  // namespace
}  // namespace orv
