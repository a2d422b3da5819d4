/*
 * Checks the name, line and text helpers the dispatcher relies on, each against a table of inputs
 * and expected outputs.
 */
#include <gtest/gtest.h>

#include "core/app/dispatch.h"
#include "core/base/lines.h"
#include "core/base/names.h"
#include "core/base/text.h"

namespace orv {
namespace {

// The prefix is the first three characters of the file name, or fewer when the name is shorter.
// Only ASCII letters change case, and dots in folder names are ignored.
TEST(Names, NamePrefixUpperCasesAsciiOnly) {
  EXPECT_EQ(namePrefix("C:\\Downloads\\tra-relatorio.orvweb"), "TRA");
  EXPECT_EQ(namePrefix("C:\\x\\AB"), "AB");
  EXPECT_EQ(namePrefix("\xE9tr.orvweb"), "\xE9TR");
  EXPECT_EQ(namePrefix("C:\\dir.with.dots\\por0001.orvweb"), "POR");
}

// Trailing [n] counters and .orvweb are removed repeatedly, and outer whitespace and control
// characters are trimmed. [10] is kept, and an upper-case .ORVWEB stays while the counters before
// it go.
TEST(Names, CleanDownloadName) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"por0001#0099abc[1].orvweb", "por0001#0099abc"},
      {"a.orvweb.orvweb[2][9]", "a"},
      {"  x[10]\t", "x[10]"},
      {"rel[1][1].ORVWEB", "rel.ORVWEB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(CleanDownloadName(c.in), c.out);
  }
}

TEST(Names, TransferDirIsOnTheExecutablesDrive) {
  // The folder is orvtra at the root of the executable's drive, or of the share for a UNC path.
  EXPECT_EQ(transferDir("C:\\Orv\\orvpc.exe"), "C:\\orvtra");
  EXPECT_EQ(transferDir("d:\\Programas\\Orv\\orvpc.exe"), "d:\\orvtra");
  EXPECT_EQ(transferDir("\\\\srv\\share\\orv\\orvpc.exe"), "\\\\srv\\share\\orvtra");
}

TEST(Names, CountOccurrencesIgnoresCase) {
  EXPECT_EQ(CountOccurrences("a;b;c", ";"), 2);
  EXPECT_EQ(CountOccurrences("", ";"), 0);
  // A count of 4 rather than 2 for abAB shows the count is not of whole matches of ab.
  EXPECT_EQ(CountOccurrences("abAB", "ab"), 4);
}

TEST(Names, IsCsv) {
  struct Case {
    const char* bytes;
    bool csv;
  } cases[] = {
      {"a;b\r\nc;d\r\n", true}, {"a;b\nc", false},      {"a\nb\n", false}, {"", false},
      {"a;b;c\rd;e;f", true},   {"a;b\r\n\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(isCSVContent(c.bytes), c.csv);
  }
}

// QLK codes 201, 202 and 240 get titles. The part after the dash is split after six characters,
// keeping at most four more, so 123456789012345 gives 123456 7890. An unknown code or a missing
// dash leaves the rest as it is.
TEST(Names, ProposedNamesOfTheSaveBranches) {
  EXPECT_EQ(transferProposedName("C:\\d\\tra-relatorio.orvweb"), "-relatorio");
  EXPECT_EQ(transferProposedName("C:\\d\\TRAextratra[1].orvweb"), "extratra");
  EXPECT_EQ(transferProposedName("C:\\d\\TRA\xC7\xC3O.orvweb"), "\xE7\xE3o");
  EXPECT_EQ(spreadsheetTargetName("C:\\d\\CSVvendas_csv[2].orvweb"), "vendas_.csv");
  EXPECT_EQ(qlikDialogName("C:\\d\\QLK202-ab12cd0523[1].orvweb"), "CONTAS A PAGAR - MENSAL - QLIK - ab12cd 0523");
  EXPECT_EQ(qlikDialogName("C:\\d\\QLK999-abcdef1234.orvweb"), "999-abcdef1234");
  EXPECT_EQ(qlikDialogName("C:\\d\\QLKsemtraco.orvweb"), "semtraco");
  EXPECT_EQ(qlikDialogName("C:\\d\\QLK240-abc.orvweb"), "FATURAS VENCIDAS - QLIK - abc ");
  EXPECT_EQ(qlikDialogName("C:\\d\\qlk201-123456789012345.txt"),
            "CTRCS DISPONIVEIS PARA FATURAR 30-90 DIAS - QLIK - 123456 7890");
}

// A CR LF pair is one break, but LF followed by CR is two, giving an empty line; an embedded NUL
// stays inside its line.
TEST(Lines, SplitsOnEveryKindOfBreak) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    bool endsWithBreak;
  } cases[] = {
      {"", {}, false},
      {"a", {"a"}, false},
      {"a\r\nb\r\n", {"a", "b"}, true},
      {"a\rb\nc", {"a", "b", "c"}, false},
      {"a\n\r\nb", {"a", "", "b"}, false},
      {"\n", {""}, true},
      {"a\n\rb", {"a", "", "b"}, false},
      {std::string("x\0y\r", 4), {std::string("x\0y", 3)}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LineSplit s = splitLines(c.text);
    EXPECT_EQ(std::vector<std::string>(s.lines.begin(), s.lines.end()), c.lines);
    EXPECT_EQ(s.endsWithBreak, c.endsWithBreak);
  }
}

TEST(Lines, LoneCrFileIsLinear) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "linha\r";
  EXPECT_EQ(splitLines(text).lines.size(), 200000u);
}

TEST(Text, LowerCp1252AndTrim) {
  EXPECT_EQ(lowerCp1252("\xC1\xC9\xD7\xDE\x8A\x9F"), "\xE1\xE9\xD7\xFE\x9A\xFF");
  // Control bytes and spaces are trimmed at both ends while inner spaces stay. A dot in a folder
  // name gives no extension, and only the last extension is returned.
  EXPECT_EQ(trimControls("\x01\x1F  x y \x14"), "x y");
  EXPECT_EQ(fileNamePart("C:\\a.b\\c"), "c");
  EXPECT_EQ(extensionPart("C:\\a.b\\c"), "");
  EXPECT_EQ(extensionPart("C:\\a\\r.x.orvconf"), ".orvconf");
}

}  // namespace
}  // namespace orv
