/*
 * Tests how a stored printer name is found. findPrinter wants an exact, case-sensitive match and
 * returns the last one, or −1. selectStoredPrinter moves the current printer only on a match.
 */
#include "core/printing/printer_choice.h"

#include <gtest/gtest.h>

#include "printing/printing_fakes.h"

namespace orv {
namespace {

TEST(FindPrinter, ExactCaseSensitiveLastMatchWins) {
  // "Matrix" sits at 0 and 3, so 3 wins; the name with a trailing space matches only itself.
  const std::vector<std::string> list = {"Matrix", "matrix", "Laser", "Matrix", "Matrix "};
  struct Case {
    const char* name;
    int expected;
  } cases[] = {
      {"Matrix", 3}, {"matrix", 1}, {"MATRIX", -1}, {"Laser", 2}, {"Matrix ", 4}, {"Matri", -1}, {"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.name + "'");
    EXPECT_EQ(findPrinter(list, c.name), c.expected);
  }
}

TEST(SelectStoredPrinter, UnknownOrEmptyNameKeepsTheCurrentPrinter) {
  test::FakePrinters printers;
  printers.names = {"Laser", "Matrix", "Label"};
  printers.current = 2;
  // An empty or unknown name leaves index 2 current.
  selectStoredPrinter(printers, "");
  EXPECT_EQ(printers.current, 2);
  selectStoredPrinter(printers, "Gone");
  EXPECT_EQ(printers.current, 2);
  selectStoredPrinter(printers, "Matrix");
  EXPECT_EQ(printers.current, 1);
}

}  // namespace
}  // namespace orv
