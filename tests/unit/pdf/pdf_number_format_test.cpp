/*
 * Checks the number formats used in the PDF text: format0_00 rounds to two decimals, format0_00hh
 * keeps two to four decimals, formatWhole rounds to a whole number and formatTenDigits pads with
 * zeros to ten digits. The last test switches to a locale whose decimal mark is a comma and checks
 * that both decimal formats still write a point.
 */
#include "core/pdf/pdf_number_format.h"

#include <gtest/gtest.h>

#include <clocale>

#include "core/pdf/pdf_writer.h"

namespace orv::pdf {
namespace {

// 2.675 is stored in binary just below 2.675, yet 2.68 is expected, where printf's %.2f gives
// 2.67. A value that rounds to zero, such as -0.001, loses its minus sign.
TEST(PdfNumberFormat, TwoDecimals) {
  struct Case {
    double v;
    const char* out;
  } cases[] = {
      {6.0, "6.00"},
      {577.992125, "577.99"},
      {0.125, "0.13"},
      {2.675, "2.68"},
      {-28.34645, "-28.35"},
      {-0.001, "0.00"},
      {0.0, "0.00"},
      {99.995, "100.00"},
      {1234567.5, "1234567.50"},
      {543.976377952756, "543.98"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(format0_00(c.v), c.out);
  }
}

TEST(PdfNumberFormat, TwoToFourDecimals) {
  struct Case {
    double v;
    const char* out;
  } cases[] = {
      {595 - mmToPt(6), "577.9921"}, {6.0, "6.00"},       {2.5, "2.50"},       {2.08917, "2.0892"},
      {-28.346456, "-28.3465"},      {0.36851, "0.3685"}, {1.00005, "1.0001"}, {9.99999, "10.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(format0_00hh(c.v), c.out);
  }
}

TEST(PdfNumberFormat, WholeAndTenDigits) {
  EXPECT_EQ(formatWhole(446.0), "446");
  EXPECT_EQ(formatWhole(299.5), "300");
  EXPECT_EQ(formatWhole(1777), "1777");
  EXPECT_EQ(formatTenDigits(0), "0000000000");
  EXPECT_EQ(formatTenDigits(1234), "0000001234");
  EXPECT_EQ(formatTenDigits(9876543210LL), "9876543210");
}

TEST(PdfNumberFormat, ThePointStaysWhateverTheLocale) {
  // A Brazilian machine writes "12,50" with printf; the PDF must not.
  ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr) << "no pt_BR.UTF-8 locale: run scripts/bootstrap";
  // Without the comma here the test could pass even if the formats simply followed the locale.
  EXPECT_STREQ(std::localeconv()->decimal_point, ",") << "the locale in force writes a comma";
  EXPECT_EQ(format0_00(12.5), "12.50");
  EXPECT_EQ(format0_00hh(573.02456), "573.0246");
  // Put the C locale back so that later tests in the same process format numbers as usual.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace orv::pdf
