/*
 * Checks that LoadReportBytes splits report bytes into lines and consumes control lines into the
 * ReportProfile: the DC1, DC3 and DC4 flags, and barcode annotations keyed by report line index.
 * When alignment is on, it also pads the display copy so that each form feed ends a 66-line page.
 * The load helper returns both line lists together with the profile the loader changed. The last
 * tests cover the raw loader, line breaks, and the file-name tag and caption helpers.
 */
#include <gtest/gtest.h>

#include "core/viewer/report_loader.h"
#include "core/viewer/report_tags.h"

namespace orv {
namespace {

using Lines = std::vector<std::string>;

struct Loaded {
  Lines display, report;
  ReportProfile profile;
};

// The profile is copied in, then updated by LoadReportBytes, so each case starts from its own
// profile and sees the result.
Loaded load(const std::string& bytes, bool align = true, ReportProfile profile = {}) {
  LoadedReport r = LoadReportBytes(std::make_shared<const std::string>(bytes), profile, align);
  return {Lines(r.display.begin(), r.display.end()), Lines(r.report.begin(), r.report.end()), profile};
}

std::string join(const Lines& lines) {
  std::string s;
  // Every line, the last included, gets CRLF, so a joined input always makes the display end in
  // one empty line.
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

TEST(ReportLoader, ControlLines) {
  {
    SCOPED_TRACE("DC4 first line");
    Loaded l = load("\x14\r\ntexto\r\nmais");
    EXPECT_TRUE(l.profile.flagDC4);
    // With DC4 set a page holds 84 lines; the DC1 case below gives 74.
    EXPECT_EQ(linesPerPage(l.profile), 84);
    EXPECT_EQ(l.report, (Lines{"texto", "mais"}));
  }
  {
    SCOPED_TRACE("barcode keys the following line");
    Loaded l = load(
        "\x10"
        "ABC123\nfirst\nsecond");
    // The barcode line itself is removed, so its key 0 is the index in report of the line after
    // it.
    EXPECT_EQ(l.profile.lineAnnotations, (std::map<long, std::string>{{0, "ABC123"}}));
    EXPECT_EQ(l.report, (Lines{"first", "second"}));
  }
  {
    SCOPED_TRACE("two barcode lines in a row");
    Loaded l = load(
        "x\n\x10"
        "111\n\x10"
        "222\ny");
    // Only the first of two barcode lines in a row is consumed; the second stays as text at index
    // 1, which is where the annotation points.
    EXPECT_EQ(l.profile.lineAnnotations, (std::map<long, std::string>{{1, "111"}}));
    EXPECT_EQ(l.report, (Lines{"x",
                               "\x10"
                               "222",
                               "y"}));
  }
  {
    SCOPED_TRACE("barcode, DC1, text");
    // Barcode text is trimmed of spaces, and a DC1 line right after a barcode line is consumed
    // too.
    Loaded l = load("\x10 99 \n\x11 resto\ntexto");
    EXPECT_TRUE(l.profile.flagDC1);
    EXPECT_EQ(l.profile.lineAnnotations.at(0), "99");
    EXPECT_EQ(l.report, (Lines{"texto"}));
    EXPECT_EQ(linesPerPage(l.profile), 74);
  }
  {
    SCOPED_TRACE("DC3 then DC1: the DC1 line stays");
    Loaded l = load("\x13\n\x11\nz");
    EXPECT_TRUE(l.profile.flagDC3);
    EXPECT_FALSE(l.profile.flagDC1);
    // Once DC3 is seen, a following DC1 line is kept as report text and its flag stays clear.
    EXPECT_EQ(l.report, (Lines{"\x11", "z"}));
  }
  {
    SCOPED_TRACE("barcode text is bytes 2 to 101, trimmed; empty text removes the key");
    ReportProfile before;
    before.lineAnnotations[0] = "velho";
    before.lineAnnotations[7] = "fica";
    // The blank barcode erases key 0 while key 7 survives; the 120-byte barcode keys index 1 and
    // is cut to 100 bytes.
    Loaded l = load("\x10   \nlinha\n\x10" + std::string(120, '7') + "\nfim", true, before);
    EXPECT_EQ(l.profile.lineAnnotations, (std::map<long, std::string>{{1, std::string(100, '7')}, {7, "fica"}}));
  }
  {
    SCOPED_TRACE("control line at the end and empty lines");
    Loaded l = load("\n\x14");
    // The leading empty line is kept while the final DC4 line is still consumed.
    EXPECT_EQ(l.report, (Lines{""}));
    EXPECT_TRUE(l.profile.flagDC4);
  }
}

TEST(ReportLoader, FlagsAreClearedOnEachLoad) {
  ReportProfile p;
  p.flagDC1 = p.flagDC3 = p.flagDC4 = true;
  Loaded l = load("texto", true, p);
  // Flags passed in as set are cleared, since only the loaded bytes decide them.
  EXPECT_FALSE(l.profile.flagDC1 || l.profile.flagDC3 || l.profile.flagDC4);
}

Lines page(int n, const char* text = "x") { return Lines(static_cast<size_t>(n), text); }

TEST(ReportLoader, PageAlignment) {
  struct Case {
    const char* name;
    Lines in;
    int inserted;    // empty lines the display gains
    size_t ffIndex;  // where the first form feed ends up in the display
  } cases[] = {
      {"40 lines then form feed",
       [] {
         Lines l = page(40);
         l.push_back("\f");
         return l;
       }(),
       25, 65},
      {"65 lines then form feed",
       [] {
         Lines l = page(65);
         l.push_back("\f");
         return l;
       }(),
       0, 65},
      {"66 lines then form feed",
       [] {
         Lines l = page(66);
         l.push_back("\f");
         return l;
       }(),
       65, 131},
      {"form feed with text is no form-feed line",
       [] {
         Lines l = page(3);
         l.push_back("\fx");
         return l;
       }(),
       0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded l = load(join(c.in));
    EXPECT_EQ(l.report, c.in);
    EXPECT_EQ(l.display.size(), c.in.size() + c.inserted + 1);  // + the empty last line
    EXPECT_EQ(l.display[c.ffIndex], c.in.back());
    EXPECT_EQ(l.display.back(), "");
  }
}

TEST(ReportLoader, EveryDisplayPageEndsWithItsFormFeed) {
  Lines in;
  for (int p = 0; p < 5; ++p) {
    Lines body = page(10 + p * 13);
    in.insert(in.end(), body.begin(), body.end());
    in.push_back("\f");
  }
  Loaded l = load(join(in));
  // Pages of 10, 23, 36, 49 and 62 lines are each padded, so a form feed sits exactly where (i+1)
  // is a multiple of 66 and nowhere else.
  for (size_t i = 0; i < l.display.size() - 1; ++i) EXPECT_EQ(l.display[i] == "\f", (i + 1) % 66 == 0) << i;
}

TEST(ReportLoader, PortraitKindsAndRawLoadsAreNotAligned) {
  Lines in = page(3);
  in.push_back("\f");
  // Unaligned, the display is the 3 lines, the form feed, and the empty last line.
  EXPECT_EQ(load(join(in), false).display.size(), 5u);
  LoadedReport raw =
      LoadRawBytes(std::make_shared<const std::string>("\x10"
                                                       "12\r\n\x14\r\n"));
  // Raw loading keeps the barcode and DC4 lines as plain report text.
  EXPECT_EQ(raw.report.size(), 2u);
  EXPECT_EQ(raw.display.size(), 3u);
}

TEST(ReportLoader, TrailingBreakAndEmptyFile) {
  // A trailing CRLF gives display an empty last line but not report; a lone CR also splits lines.
  EXPECT_EQ(load("a\r\nb\r\n", false).display, (Lines{"a", "b", ""}));
  EXPECT_EQ(load("a\r\nb\r\n", false).report, (Lines{"a", "b"}));
  EXPECT_EQ(load("a\rb", false).display, (Lines{"a", "b"}));
  EXPECT_TRUE(load("").display.empty());
  EXPECT_TRUE(load("").report.empty());
}

TEST(ReportTags, FromTheFileName) {
  struct Case {
    const char* name;
    const char* fileTag;
    const char* companyTag;
  } cases[] = {
      {"C:\\d\\POR0001#0099ABC[1].orvweb", "ABC", "0099"},
      {"C:\\d\\REL0001#0099ABC.orvweb", "ABC", ""},
      {"C:\\d\\REL0001#0099ABC[2].orvweb", "ABC", "0099"},
      {"C:\\d\\relatorio.orvweb", "rio", ""},
      {"C:\\d\\AB.orvweb", "AB", ""},
      {"C:\\d\\R#ABC[1].orvweb", "ABC", ""},
      {"C:\\d\\R#1ABC[1].orvweb", "ABC", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fileTagOf(c.name), c.fileTag);
    EXPECT_EQ(companyTagOf(c.name), c.companyTag);
  }
}

TEST(ReportTags, Caption) {
  // The caption joins the name without its folder, the program name and the version text with " -
  // ".
  EXPECT_EQ(captionFor("C:\\d\\POR0001#0099ABC[1].orvweb", "Orv PC", versionText(1, 19, 3, 0)),
            "POR0001#0099ABC[1].orvweb - Orv PC - v.1.19.3.0");
  EXPECT_EQ(captionFor("Sem Nome", "Orv PC", "v.1.0.0.0"), "Sem Nome - Orv PC - v.1.0.0.0");
}

}  // namespace
}  // namespace orv
