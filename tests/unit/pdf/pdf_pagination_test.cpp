// Pages of the PDF export where a form feed meets a full page: the export
// paginates as paper printing does.
#include <gtest/gtest.h>

#include <regex>

#include "core/pdf/report_to_pdf.h"
#include "pdf/pdf_fakes.h"
#include "pdf/pdf_tools.h"

namespace orv::pdf {
namespace {

// convert stores the report under kCopy, which is the path the job reads, and then looks up the
// finished PDF under kTarget.
const std::string kCopy = "C:\\orvtra\\rel.txt";
const std::string kTarget = "C:\\orvtra\\rel.pdf";
// The writer reads this image through MemoryPdfFiles, so convert puts the placeholder JPEG into
// the in-memory files first.
const std::string kPlaceholder = "C:\\Orv\\images\\boleto\\temp.jpg";

// The text lines each page's content stream shows with the ' operator.
std::vector<std::vector<std::string>> pageTexts(const std::string& pdf) {
  std::vector<std::vector<std::string>> pages;
  // Only page content streams match, because their /Length is an indirect reference, while the
  // image stream writes its /Length inline.
  std::regex head("\n[0-9]+ 0 obj\n<<\n/Length [0-9]+ 0 R\n>>\nstream\n");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), head); it != std::sregex_iterator(); ++it) {
    const size_t start = static_cast<size_t>(it->position() + it->length());
    const std::string stream = pdf.substr(start, pdf.find("endstream\nendobj\n", start) - start);
    std::vector<std::string> lines;
    // Each shown line runs from "\n(" to ")'\n", and its text is taken as written, with escapes
    // left in. Restarting at end + 2 lands on that line's LF, so the next "\n(" can still be
    // found.
    for (size_t pos = 0; (pos = stream.find("\n(", pos)) != std::string::npos;) {
      const size_t end = stream.find(")'\n", pos);
      lines.push_back(stream.substr(pos + 2, end - pos - 2));
      pos = end + 2;
    }
    pages.push_back(std::move(lines));
  }
  return pages;
}

std::vector<std::vector<std::string>> convert(const std::vector<std::string>& report) {
  test::MemoryFiles files;
  test::MemoryPdfFiles pdfFiles{files};
  test::ScriptedUi ui;
  test::RecordingProgress progress;
  test::SteppingClock clock;
  files.files[kPlaceholder] = test::placeholderJpeg();
  std::string bytes;
  for (const auto& l : report) bytes += l + "\r\n";
  files.files[kCopy] = bytes;
  // The views point into report, which outlives the job that reads them.
  std::vector<std::string_view> lines(report.begin(), report.end());
  ReportPdfJob job;
  job.txtPath = kCopy;
  job.imagePath = kPlaceholder;
  job.lines = &lines;
  // The clock's step is zero, so the time never moves during the export.
  EXPECT_TRUE(reportToPdf(job, pdfFiles, ui, progress, clock.fn()));
  return pageTexts(files.files[kTarget]);
}

TEST(PdfPagination, TextBeforeAFormFeedOnAFullPageGoesToTheNextPage) {
  // Sixty-five lines fill the first page, so "antes" has no room and goes alone to page 2, and the
  // form feed after it then opens page 3 for "depois".
  std::vector<std::string> report(65, "x");
  report.insert(report.end(), {"antes\fdepois", "y", "z"});
  const auto pages = convert(report);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], std::vector<std::string>(65, "x"));
  EXPECT_EQ(pages[1], (std::vector<std::string>{"antes"}));
  EXPECT_EQ(pages[2], (std::vector<std::string>{"depois", "y", "z"}));

  // On a page with room the text stays where it is.
  report.erase(report.begin());
  const auto roomy = convert(report);
  ASSERT_EQ(roomy.size(), 2u);
  EXPECT_EQ(roomy[0].back(), "antes");
  EXPECT_EQ(roomy[0].size(), 65u);
}

}  // namespace
}  // namespace orv::pdf
