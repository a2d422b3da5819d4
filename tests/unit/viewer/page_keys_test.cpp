/*
 * Checks where Ctrl+PageUp and Ctrl+PageDown go in a report split by form-feed rows. The result
 * gives the new top row and a caret on that row that keeps its column. The default result means
 * the key is left to the view: on the first line for up, or on the last page for down.
 */
#include "core/viewer/page_keys.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(PageKeys, Targets) {
  // The pages start at rows 0, 65 and 131, so up from row 100 goes to 65 and down from 0 goes to
  // 65. A caret on a form-feed row counts as the start of that row's page, so up from 65 goes to
  // 0.
  const std::vector<size_t> formFeeds = {65, 131};
  const auto Up = PageKey::CtrlPageUp;
  const auto Down = PageKey::CtrlPageDown;
  const PageKeyResult notHandled{};
  struct Case {
    const char* name;
    PageKey key;
    TextPos caret;
    std::vector<size_t> formFeeds;
    PageKeyResult expected;
  };
  const std::vector<Case> cases = {
      {"up on the first line goes to the view", Up, {0, 3}, formFeeds, notHandled},
      {"up from line 5 of the first page", Up, {4, 7}, formFeeds, {true, 0, {0, 7}}},
      {"up from a form-feed line looks above it", Up, {65, 1}, formFeeds, {true, 0, {0, 1}}},
      {"up from the second page", Up, {100, 2}, formFeeds, {true, 65, {65, 2}}},
      {"up just below a form feed", Up, {132, 0}, formFeeds, {true, 131, {131, 0}}},
      {"down from the first line", Down, {0, 5}, formFeeds, {true, 65, {65, 5}}},
      {"down from a form-feed line goes to the next", Down, {65, 0}, formFeeds, {true, 131, {131, 0}}},
      {"down on the last page goes to the view", Down, {140, 9}, formFeeds, notHandled},
      {"down without form feeds goes to the view", Down, {0, 0}, {}, notHandled},
      {"up without form feeds goes to line 1", Up, {50, 4}, {}, {true, 0, {0, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pageKeyTarget(c.key, c.caret, c.formFeeds), c.expected);
  }
}

}  // namespace
}  // namespace orv
