/*
 * Tables command lines with the words splitCommandLine must give. Quotes group spaces and may sit
 * inside a word. Backslashes stay literal even right before a quote. An unclosed quote runs to the
 * end, "" is an empty word, and runs of spaces and tabs separate words without making empty ones.
 */
#include "core/app/command_line.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(SplitCommandLine, WordsAsTheShellHandsThem) {
  using W = std::vector<std::wstring>;
  struct Case {
    const wchar_t* line;
    W words;
  } cases[] = {
      {LR"("C:\Orv\orvpc.exe" reg "C:\Prog\")", {LR"(C:\Orv\orvpc.exe)", L"reg", LR"(C:\Prog\)"}},
      {LR"(orvpc.exe reg C:\Prog\)", {L"orvpc.exe", L"reg", LR"(C:\Prog\)"}},
      {LR"(orvpc.exe "C:\Orv\in\rel 1.orvweb")", {L"orvpc.exe", LR"(C:\Orv\in\rel 1.orvweb)"}},
      {LR"(orvpc.exe C:\a\\b\\\c.txt)", {L"orvpc.exe", LR"(C:\a\\b\\\c.txt)"}},
      {L"orvpc.exe \t a  \t b ", {L"orvpc.exe", L"a", L"b"}},
      {LR"(orvpc.exe C:\"Meus Documentos"\a.txt)", {L"orvpc.exe", LR"(C:\Meus Documentos\a.txt)"}},
      {LR"(orvpc.exe "" x)", {L"orvpc.exe", L"", L"x"}},
      {LR"(orvpc.exe "C:\sem fim)", {L"orvpc.exe", LR"(C:\sem fim)"}},
      {LR"("C:\Program Files\Orv\orvpc.exe")", {LR"(C:\Program Files\Orv\orvpc.exe)"}},
      {L"", {}},
      {L"   ", {}},
  };
  for (const Case& c : cases) {
    // The line is traced so that a failing case is named in the output.
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
    EXPECT_EQ(splitCommandLine(c.line), c.words);
  }
}

}  // namespace
}  // namespace orv
