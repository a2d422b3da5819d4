/*
 * Tests the CSV export helpers and exportCsv. exportCsv finds a ruler line of '+' marks, cuts
 * every line at the mark positions into semicolon-led fields, writes the result into C:\orvtra
 * under a name taken from the profile's input path, and asks the shell to open it. The fixture
 * connects in-memory files and a recording shell through CsvExportContext. exportLines returns the
 * bytes written at the path that exportCsv reports.
 */
#include "core/documents/csv_export.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/documents/split.h"
#include "core/viewer/report_loader.h"
#include "support/fakes.h"

namespace orv {
namespace {

using Lines = std::vector<std::string_view>;

// n separators give n+1 pieces, so empty input gives one empty piece. A separator of several
// characters must match exactly: "xy" does not split on "XY".
TEST(Split, GivesOnePieceMoreThanSeparators) {
  struct Case {
    const char* text;
    const char* sep;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", ";", {""}},
      {"a", ";", {"a"}},
      {"a;b;", ";", {"a", "b", ""}},
      {";;", ";", {"", "", ""}},
      {"+--+--+", "+", {"", "--", "--", ""}},
      {"aXYbxyc", "XY", {"a", "bxyc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Split(c.text, c.sep), c.pieces);
  }
}

// The \xA0 byte is appended only when the text is all digits and at least ten long. Nine digits,
// an inner space, a trailing comma or empty text pass unchanged.
TEST(GuardLongNumber, OnlyPureDigitsOfTenOrMore) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"0123456789", "0123456789\xA0"},
      {"123456789", "123456789"},
      {"12345678901234567890", "12345678901234567890\xA0"},
      {"12345 6789", "12345 6789"},
      {"1234567890,", "1234567890,"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(GuardLongNumber(c.in), c.out);
  }
}

class CsvExport : public ::testing::Test {
 protected:
  test::MemoryFiles files;
  test::RecordingShell shell;
  CsvExportContext ctx{files, shell, "C:\\Orv\\orvpc.exe"};
  ReportProfile profile;

  // "Rel[1].orvweb" becomes "rel.csv", the file name the fixture tests expect.
  CsvExport() { profile.inputPath = "C:\\Downloads\\Rel[1].orvweb"; }

  std::string exportLines(const Lines& report) {
    std::string path = exportCsv(report, profile, ctx);
    // at throws when nothing was written at the returned path.
    return files.files.at(path);
  }
};

TEST_F(CsvExport, CutsEveryLineAtTheRulerMarks) {
  // Owns the strings that the string_view report lines point into.
  const std::string tenPlain[10] = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"};
  struct Case {
    const char* name;
    Lines report;
    // Each field is ";" plus the text from one mark to the next, trimmed. With ruler
    // "+----+------------+" (marks 0, 5, 18), "     1234567890    " gives "", "1234567890"
    // guarded, and "".
    std::string csv;
  } cases[] = {
      {"ruler below the first ten lines: written unchanged, semicolons kept",
       {tenPlain[0], tenPlain[1], tenPlain[2], tenPlain[3], tenPlain[4], tenPlain[5], tenPlain[6], tenPlain[7],
        tenPlain[8], tenPlain[9], "+---+---+", "a;b"},
       "t0\r\nt1\r\nt2\r\nt3\r\nt4\r\nt5\r\nt6\r\nt7\r\nt8\r\nt9\r\n+---+---+\r\na;b\r\n"},
      {"bar opens the field, so it is no number",
       {"+----+-------------+", "| ab | 1234567890  |"},
       ";+----;+-------------;+\r\n;| ab;| 1234567890;|\r\n"},
      {"trimmed ten digits are guarded",
       {"+----+------------+", "     1234567890    "},
       ";+----;+------------;+\r\n;;1234567890\xA0;\r\n"},
      {"a line above the ruler is cut too", {"x", "+---+---+"}, ";x;;\r\n;+---;+---;+\r\n"},
      {"the report's semicolons become commas", {"+-+", "a;b"}, ";+-;+\r\n;a,;b\r\n"},
      {"an empty line collects one semicolon per mark", {"+-+-+", ""}, ";+-;+-;+\r\n;;;\r\n"},
      {"ten digits with a leading zero against nine digits",
       {"+-", "0123456789", "123456789"},
       ";+-\r\n;0123456789\xA0\r\n;123456789\r\n"},
      {"control bytes and NUL are trimmed like spaces",
       {"+----+", std::string_view("\0a\tb\x1F|\x0C", 7)},
       ";+----;+\r\n;a\tb;|\r\n"},
      {"no ruler at all", {"a;b", "", "+++"}, "a;b\r\n\r\n+++\r\n"},
      {"empty report", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(exportLines(c.report), c.csv);
  }
}

// The result is lower-cased with "csv" removed in any case, the bracketed number and the
// surrounding spaces dropped, and the extension replaced by ".csv". The 8-bit byte \xD3 keeps its
// case.
TEST(CsvFileName, LowerCasedWithoutCsvAndDownloadMarks) {
  struct Case {
    const char* inputPath;
    const char* name;
  } cases[] = {
      {"C:\\Downloads\\Relcsv[2].orvweb", "rel.csv"},
      {"C:\\Downloads\\CSVDados[1].ORVWEB", "dados.csv"},
      {"C:\\D\\RELAT\xD3RIO #0099ABC.orvweb", "relat\xD3rio #0099abc.csv"},
      {"C:\\D\\ rel [3].orvweb", "rel.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inputPath);
    EXPECT_EQ(csvFileName(c.inputPath), c.name);
  }
}

// The longer old file leaves no tail behind. The only logged file operation is creating the
// folder, and the shell opens exactly the returned path.
TEST_F(CsvExport, WritesIntoTheTransferFolderAndOpensTheFile) {
  files.files["C:\\orvtra\\rel.csv"] = "old contents, longer than the new ones";
  std::string path = exportCsv({"+-", "x"}, profile, ctx);

  EXPECT_EQ(path, "C:\\orvtra\\rel.csv");
  EXPECT_EQ(files.log, std::vector<std::string>{"mkdir C:\\orvtra"});
  EXPECT_EQ(files.files.at(path), ";+-\r\n;x\r\n");
  EXPECT_EQ(shell.opened, std::vector<std::string>{path});
}

// The name comes from the profile's input path, not from the dropped bytes; "#" stays and the
// letters are lower-cased.
TEST_F(CsvExport, DroppedReportIsNamedAfterTheFileGivenAtStart) {
  auto dropped = std::make_shared<const std::string>("+--+\r\nzz\r\n");
  ReportProfile scratch;
  LoadedReport loaded = LoadReportBytes(dropped, scratch, true);
  profile.inputPath = "C:\\Downloads\\POR0001#0099ABC[1].orvweb";

  std::string path = exportCsv(loaded.report, profile, ctx);

  EXPECT_EQ(path, "C:\\orvtra\\por0001#0099abc.csv");
  EXPECT_EQ(files.files.at(path), ";+--;+\r\n;zz;\r\n");
}

// The error text joins the path with the system's reason. 5000 lines of over 40 bytes exceed the
// 100000-byte capacity, so the second export fails partway and is abandoned. The previous file
// survives and nothing is opened.
TEST_F(CsvExport, FailedWriteReportsTheSystemsReasonAndOpensNothing) {
  files.files["C:\\orvtra\\rel.csv"] = "previous export";
  std::vector<std::string> lines(5000, "+-----+------+ 1234567890 | texto de teste");
  Lines report(lines.begin(), lines.end());

  files.readOnly.insert("C:\\orvtra\\rel.csv");
  try {
    exportCsv(report, profile, ctx);
    FAIL() << "no error";
  } catch (const OrvError& e) {
    EXPECT_STREQ(e.what(), "Cannot create file \"C:\\orvtra\\rel.csv\". Acesso negado");
  }

  files.readOnly.clear();
  files.capacity = 100000;
  try {
    exportCsv(report, profile, ctx);
    FAIL() << "no error";
  } catch (const OrvError& e) {
    EXPECT_STREQ(e.what(), "Cannot create file \"C:\\orvtra\\rel.csv\". Espa\xE7o insuficiente no disco");
  }
  EXPECT_EQ(files.abandoned, 1);
  EXPECT_EQ(files.files.at("C:\\orvtra\\rel.csv"), "previous export");
  EXPECT_TRUE(shell.opened.empty());
}

// Each 300-byte line is itself a ruler with one mark, so it is written as ";" plus the line and CR
// LF: 303 × 20000 = 6,060,000 bytes, while no single write reaches 128 KiB.
TEST_F(CsvExport, StreamsInsteadOfBuildingTheWholeFile) {
  std::string wide(300, 'x');
  wide[0] = '+';
  wide[1] = '-';
  std::vector<std::string_view> report(20000, wide);

  std::string csv = exportLines(report);

  EXPECT_GT(csv.size(), 6'000'000u);
  EXPECT_LT(files.largestWrite, 128u * 1024);
}

}  // namespace
}  // namespace orv
