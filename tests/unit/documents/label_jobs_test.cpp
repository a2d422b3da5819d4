#include "core/documents/label_jobs.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Builds an expected job whose document name comes from the label number.
LabelJob job(int number, std::string bytes, int step) { return {labelDocumentName(number), std::move(bytes), step}; }

// Line 1 is the file's header; two labels of two command lines each.
constexpr std::string_view kTwoLabels =
    "cabecalho\r\n<!--BOL-->\r\nA1\r\nB1\r\n<!--EOL-->\r\n<!--BOL-->\r\nA2\r\nB2\r\n<!--EOL-->\r\n";

// Numbers are zero-padded to three digits, and longer numbers keep all their digits.
TEST(LabelDocumentName, AtLeastThreeDigits) {
  EXPECT_EQ(labelDocumentName(1), "OrvBar Etiqueta 001");
  EXPECT_EQ(labelDocumentName(12), "OrvBar Etiqueta 012");
  EXPECT_EQ(labelDocumentName(1234), "OrvBar Etiqueta 1234");
}

TEST(LabelJobs, CopiesCollatedRepeatTheSetAndNotCollatedRepeatEachLabel) {
  const std::string l1 = "A1\r\nB1\r\n", l2 = "A2\r\nB2\r\n";
  struct Case {
    int copies;
    bool collate;
    std::vector<LabelJob> jobs;
    int steps;
  } cases[] = {
      {1, true, {job(1, l1, 4), job(2, l2, 8)}, 8},
      {2, true, {job(1, l1, 4), job(2, l2, 8), job(1, l1, 12), job(2, l2, 16)}, 16},
      {2, false, {job(1, l1, 4), job(1, l1, 4), job(2, l2, 8), job(2, l2, 8)}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.copies) + (c.collate ? " collated" : " not collated"));
    LabelRun run = labelJobs(kTwoLabels, c.copies, c.collate);
    EXPECT_EQ(run.jobs, c.jobs);
    EXPECT_EQ(run.steps, c.steps);
    // Nine lines per copy, header included, so steps always end one line short of progressMax in
    // each copy.
    EXPECT_EQ(run.progressMax, 9 * c.copies);
  }
}

TEST(LabelJobs, WhatALabelIsMadeOf) {
  struct Case {
    const char* name;
    std::string_view file;
    std::vector<std::string> labels;
  } cases[] = {
      // Line 1 is never data, so a leading marker is lost; label 001 still ends at the first EOL.
      {"first line is BOL", "<!--BOL-->\nq1\n<!--EOL-->\n", {"q1\r\n"}},
      {"N gets a line feed", "h\n<!--BOL-->\nN\nP1\n<!--EOL-->\n", {"\nN\r\nP1\r\n"}},
      {"only a line equal to N", "h\n<!--BOL-->\n N\nn\nNN\n<!--EOL-->\n", {" N\r\nn\r\nNN\r\n"}},
      {"marker with trailing space is a command",
       "h\n<!--BOL-->\n<!--EOL--> \n<!--bol-->\n<!--EOL-->\n",
       {"<!--EOL--> \r\n<!--bol-->\r\n"}},
      // Each job holds everything from line 2 on: later labels repeat the earlier ones.
      {"no BOL lines", "h\na\n<!--EOL-->\nb\n<!--EOL-->\n", {"a\r\n", "a\r\nb\r\n"}},
      {"before the first BOL and after the last EOL",
       "h\nx\n<!--BOL-->\na\n<!--EOL-->\ny\n<!--BOL-->\nb\n<!--EOL-->\nz\n",
       {"a\r\n", "b\r\n"}},
      {"EOL keeps what was collected", "h\n<!--BOL-->\na\n<!--EOL-->\nb\n<!--EOL-->\n", {"a\r\n", "a\r\nb\r\n"}},
      {"CR, LF and CR LF line ends", "h\r<!--BOL-->\ra\nb\r\nc\r<!--EOL-->", {"a\r\nb\r\nc\r\n"}},
      {"empty lines are commands too", "h\n<!--BOL-->\n\n<!--EOL-->\n", {"\r\n"}},
      {"8-bit bytes pass unchanged", "h\n<!--BOL-->\nA\xE7\xE3o\x1B\n<!--EOL-->\n", {"A\xE7\xE3o\x1B\r\n"}},
      {"empty file", "", {}},
      {"header only", "h\r\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> labels;
    for (const auto& j : labelJobs(c.file, 1, true).jobs) labels.push_back(j.bytes);
    EXPECT_EQ(labels, c.labels);
  }
}

TEST(LabelJobs, TextEndsAtTheFirstNul) {
  using namespace std::string_literals;
  const std::string file = "h\n<!--BOL-->\na\n<!--EOL-->\nb\0c\n<!--EOL-->\n"s;
  // The second EOL lies after the NUL, so only the first label becomes a job, and "b" is the last
  // line read.
  LabelRun run = labelJobs(file, 1, true);
  ASSERT_EQ(run.jobs.size(), 1u);
  EXPECT_EQ(run.jobs[0].bytes, "a\r\n");
  EXPECT_EQ(run.progressMax, 5);  // "h", BOL, "a", EOL, "b"
}

TEST(LabelJobs, LinesAreCutAt4096Characters) {
  const std::string longLine = std::string(4096, 'x') + "TAIL";
  // The characters past 4096 are dropped, not carried into a new line, so "TAIL" is lost.
  LabelRun run = labelJobs("h\n<!--BOL-->\n" + longLine + "\nok\n<!--EOL-->\n", 1, true);
  ASSERT_EQ(run.jobs.size(), 1u);
  EXPECT_EQ(run.jobs[0].bytes, std::string(4096, 'x') + "\r\nok\r\n");
  // A marker beyond the cut is no marker.
  EXPECT_TRUE(labelJobs("h\n" + std::string(4096, ' ') + "<!--EOL-->\n", 1, true).jobs.empty());
}

TEST(LabelJobs, ProgressOfAHundredLinesInThreeCollatedCopiesEndsAt297Of300) {
  std::string file = "h\n";
  // EOL falls on every third line from 3 to 99, giving 33 labels per copy and 99 counted lines per
  // copy.
  for (int i = 2; i <= 100; ++i) file += i % 3 == 0 ? "<!--EOL-->\n" : "L\n";
  LabelRun run = labelJobs(file, 3, true);
  EXPECT_EQ(run.progressMax, 300);
  EXPECT_EQ(run.steps, 297);
  EXPECT_EQ(run.jobs.size(), 3u * 33);
  EXPECT_EQ(run.jobs.back().step, 2 * 99 + 98);                 // line 99 of the third copy
  EXPECT_EQ(run.jobs[33].documentName, "OrvBar Etiqueta 001");  // every copy numbers from 001 again
}

}  // namespace
}  // namespace orv
