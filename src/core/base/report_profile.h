// What loading and the file's name tell about the run's report, and what the
// output commands need to know about it. One record lives for the whole run.
#pragma once

#include <map>
#include <string>

namespace orv {

struct ReportProfile {
  std::string inputPath;  ///< first command-line argument, unchanged; set once by the dispatch
  bool logoAvailable = false;
  bool flagDC1 = false;  ///< the last loaded report had a 0x11 control line
  bool flagDC3 = false;  ///< ... a 0x13 control line
  bool flagDC4 = false;  ///< ... a 0x14 control line
  /// Barcode texts keyed by the 0-based index, in the report text, of the line
  /// they go with. Only grows during a run: later loads overwrite their keys.
  std::map<long, std::string> lineAnnotations;
  std::string logoPath;
  int printFontSize = 0;
  std::string fileTag;
  std::string companyTag;
};

/// Text lines of a report page: 84 with DC4, else 74 with DC1 or DC3, else 65.
int linesPerPage(const ReportProfile& p);

}  // namespace orv
