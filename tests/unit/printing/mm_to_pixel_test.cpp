/*
 * Checks mmToPixel, which scales millimetres by pixels over page millimetres, subtracts the offset
 * only for distances above zero and rounds halves to even. Also checks MMtoPixelX and MMtoPixelY,
 * which take the page from a fresh metrics read on each call.
 */
#include "core/printing/mm_to_pixel.h"

#include <gtest/gtest.h>

#include "printing/printing_fakes.h"

namespace orv {
namespace {

// 15 mm gives 15 × 6814 / 288 = 354.9, less 100 is 254.9, so 255. 10.5 mm gives 10.5 less 7, which
// is 3.5, rounded to 4. With no printer size the result is just the negated offset.
TEST(MmToPixel, OffsetOnlyForPositiveDistancesHalvesToEven) {
  struct Case {
    const char* what;
    double mm;
    int px, sizeMm, offset, expected;
  } cases[] = {
      {"zero ignores the offset", 0, 6814, 288, 100, 0}, {"15 mm on a 6814 px / 288 mm page", 15, 6814, 288, 100, 255},
      {"2.5 px rounds down to even", 2.5, 10, 10, 0, 2}, {"3.5 px rounds up to even", 3.5, 10, 10, 0, 4},
      {"-2.5 px rounds to even", -2.5, 10, 10, 0, -2},   {"a half after the offset", 10.5, 10, 10, 7, 4},
      {"negative: no offset", -1, 6814, 288, 100, -24},  {"no printer size", 15, 0, 0, 50, -50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(mmToPixel(c.mm, c.px, c.sizeMm, c.offset), c.expected);
  }
}

// Four calls make four reads, so a turned page is followed at once.
TEST(MMtoPixel, ReadsTheCurrentMetricsAtEveryCall) {
  test::FakePrinters printers;
  printers.metrics = {6814, 4760, 288, 201, 600, 100, 60};
  EXPECT_EQ(MMtoPixelX(printers, 15), 255);
  EXPECT_EQ(MMtoPixelY(printers, 10), 177);  // 10 * 4760 / 201 - 60 = 176.82
  EXPECT_EQ(MMtoPixelY(printers, 0), 0);
  // the user turned the page: the next call follows
  printers.metrics = {4760, 6814, 201, 288, 600, 60, 100};
  EXPECT_EQ(MMtoPixelX(printers, 10), 177);
  EXPECT_EQ(printers.metricsReads, 4);
}

}  // namespace
}  // namespace orv
