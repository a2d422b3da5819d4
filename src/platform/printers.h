// The print system as the printing commands need it: the printer list, one
// process-wide current printer with its settings, the print dialog, raw
// spooler jobs and page jobs drawn on a Canvas. Names are Windows-1252 bytes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace orv::platform {

enum class Orientation { Portrait, Landscape };

/// What the print dialog offers besides the printer and the copies.
struct PrintDialogRequest {
  bool pageRange = false;  ///< offer "from - to" within minPage..maxPage
  int minPage = 1, maxPage = 1, fromPage = 1, toPage = 1;
  bool collate = false;  ///< preset of the collation box
};

struct PrintDialogResult {
  bool confirmed = false;
  int printerIndex = -1;  ///< the chosen printer, now the current one
  int copies = 1;
  bool collate = false;
  bool allPages = true;  ///< false: fromPage..toPage
  int fromPage = 0, toPage = 0;
};

/// The current printer's page. Pixels are device pixels; the printable area
/// starts at the printing offset from the paper's corner.
struct PageMetrics {
  int widthPx = 0, heightPx = 0;       ///< printable area
  int horzSizeMm = 0, vertSizeMm = 0;  ///< HORZSIZE, VERTSIZE
  int logPixelsY = 0;                  ///< LOGPIXELSY
  int offsetXPx = 0, offsetYPx = 0;    ///< printing offset
};

/// One spooled document of pages. Destroying a job that was not ended
/// aborts it, so no half-open document stays with the spooler.
class PageJob {
 public:
  virtual ~PageJob() = default;
  /// The surface of the page being drawn; valid until the job ends.
  virtual Canvas& canvas() = 0;
  /// Ends the page and opens the next one.
  virtual bool newPage() = 0;
  /// Ends the last page and the document.
  virtual bool end() = 0;
};

class Printers {
 public:
  virtual ~Printers() = default;
  /// Names of the installed printers in the system's order, read afresh.
  virtual std::vector<std::string> list() = 0;
  /// Position of the current printer in list(); at start the system's default.
  virtual int currentIndex() = 0;
  /// Makes a printer current with its own default settings.
  virtual void setCurrentIndex(int index) = 0;
  /// The current printer's name as the spooler opens it.
  virtual std::string deviceName() = 0;
  virtual Orientation orientation() = 0;
  virtual void setOrientation(Orientation o) = 0;
  virtual int copies() = 0;
  virtual void setCopies(int n) = 0;
  /// Modal; on confirmation the chosen printer, copies and orientation
  /// become the current settings.
  virtual PrintDialogResult printDialog(const PrintDialogRequest& request) = 0;
  /// Starts a document with the current settings and opens its first page;
  /// null when the system refuses.
  virtual std::unique_ptr<PageJob> beginPageJob(const std::string& title) = 0;
  /// Measured now, from the current settings.
  virtual PageMetrics pageMetrics() = 0;
};

/// Raw jobs: the bytes reach the printer as they are, past the driver. One
/// job at a time; every step reports success.
class Spooler {
 public:
  virtual ~Spooler() = default;
  virtual bool openPrinter(const std::string& deviceName) = 0;
  virtual bool startDoc(const std::string& documentName, const std::string& dataType) = 0;
  virtual bool startPage() = 0;
  virtual bool write(std::string_view bytes) = 0;
  virtual bool endPage() = 0;
  virtual bool endDoc() = 0;
  virtual bool closePrinter() = 0;
};

}  // namespace orv::platform
