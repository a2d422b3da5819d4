/*
 * Tests how yes/no settings are read and written. parseYesNo takes an optional sign and decimal
 * digits, nonzero meaning yes and zero no. readYesNo and writeYesNo go through the settings file
 * using 1 and 0.
 */
#include "core/printing/print_settings.h"

#include <gtest/gtest.h>

#include "printing/printing_fakes.h"

namespace orv {
namespace {

// Spaces, letters, hex, decimals, a double sign, a bare sign and a number too large all fall back
// to the default. "007" counts as 7, so yes.
TEST(ParseYesNo, WholeNumbersOtherThanZeroAreYesAnythingElseGivesTheDefault) {
  struct Case {
    const char* value;
    bool defaultValue, expected;
  } cases[] = {
      {"1", false, true},
      {"0", true, false},
      {"2", false, true},
      {"-1", false, true},
      {"+3", false, true},
      {"007", false, true},
      {"00", true, false},
      {"", true, true},
      {"", false, false},
      {"yes", false, false},
      {"true", false, false},
      {"1a", false, false},
      {"0x1", false, false},
      {" 1", false, false},
      {"1.0", false, false},
      {"-", true, true},
      {"+", false, false},
      {"++1", false, false},
      {"99999999999", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("value '") + c.value + "' default " + (c.defaultValue ? "yes" : "no"));
    EXPECT_EQ(parseYesNo(c.value, c.defaultValue), c.expected);
  }
}

// Missing keys give the default passed in: yes for the logo, no for lx300. Written values come
// back parsed.
TEST(ReadYesNo, MissingKeyGivesDefaultAndWritesAreOneOrZero) {
  test::MemorySettings ini;
  EXPECT_TRUE(readYesNo(ini, kKeyUseLogo, kUseLogoDefault));
  EXPECT_FALSE(readYesNo(ini, kKeyLx300, kLx300Default));
  writeYesNo(ini, kKeyLx300, true);
  writeYesNo(ini, kKeyUseLogo, false);
  EXPECT_EQ(ini.get("lx300"), "1");
  EXPECT_EQ(ini.get("uselogo"), "0");
  EXPECT_TRUE(readYesNo(ini, kKeyLx300, false));
  EXPECT_FALSE(readYesNo(ini, kKeyUseLogo, true));
}

}  // namespace
}  // namespace orv
