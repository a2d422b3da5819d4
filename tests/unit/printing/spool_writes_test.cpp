// The raw job's write loop against a spooler that takes less than it is
// offered, as the raw spooler adapter runs it.
#include "core/printing/spool_writes.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/printing/matrix_print.h"
#include "printing/printing_fakes.h"
#include "support/fakes.h"

namespace orv {
namespace {

// A device that takes at most `limit` bytes a call; from call `zeroAt` on
// (1-based) it takes nothing, from call `refuseAt` on it refuses.
struct ShortDevice {
  std::uint32_t limit = 3;
  int zeroAt = 0, refuseAt = 0, calls = 0;
  std::uint32_t claimExtra = 0;
  std::string received;

  bool operator()(const char* data, std::uint32_t size, std::uint32_t& written) {
    ++calls;
    if (refuseAt && calls >= refuseAt) return false;
    written = (zeroAt && calls >= zeroAt) ? 0 : std::min(size, limit);
    received.append(data, written);
    written += claimExtra;
    return true;
  }
};

TEST(SpoolAll, OffersTheRestAgainUntilEverythingIsTaken) {
  struct Case {
    const char* what;
    std::string bytes;
    ShortDevice device;
    bool ok;
    std::string received;
    int calls;
  } cases[] = {
      {"everything at once", "LINHA_1\r\n", {100}, true, "LINHA_1\r\n", 1},
      {"three bytes a call", "LINHA_1\r\n", {3}, true, "LINHA_1\r\n", 3},
      {"one byte a call", "abc", {1}, true, "abc", 3},
      {"nothing to write", "", {3}, true, "", 0},
      {"takes nothing: a failure, not a loop", "LINHA_1\r\n", {3, 2}, false, "LIN", 2},
      {"refuses", "LINHA_1\r\n", {3, 0, 3}, false, "LINHA_", 3},
      {"claims more than offered", "LINHA_1\r\n", {3, 0, 0, 0, 7}, false, "LIN", 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(spoolAll(c.bytes, std::ref(c.device)), c.ok);
    EXPECT_EQ(c.device.received, c.received);
    EXPECT_EQ(c.device.calls, c.calls);
  }
}

// A spooler whose write runs the adapter's loop over a short-writing device.
class ShortWritingSpooler : public test::RecordingSpooler {
 public:
  ShortDevice device;
  bool write(std::string_view bytes) override {
    const size_t before = device.received.size();
    const bool ok = spoolAll(bytes, std::ref(device));
    jobs.back().bytes = device.received.substr(before);
    calls.push_back("write");
    return ok;
  }
};

TEST(SpoolAll, MatrixJobThroughAShortWritingSpooler) {
  test::FakePrinters printers;
  printers.names = {"Matrix"};
  test::MemorySettings ini;
  ini.set("matricial", "Matrix");
  test::ScriptedUi ui;
  ShortWritingSpooler spooler;
  MatrixPrintPorts ports{printers, spooler, ini, ui, [](const std::string&) {}};
  std::vector<std::string_view> report = {"LINHA_1", "LINHA_2", "\x0C"};
  platform::PrintDialogResult confirmed;
  confirmed.confirmed = true;
  confirmed.printerIndex = 0;
  confirmed.copies = 1;

  printers.dialogAnswer = confirmed;
  printMatrix("C:\\orvtra\\REL1.orvweb", report, false, ports);
  ASSERT_EQ(spooler.jobs.size(), 1u);
  EXPECT_EQ(spooler.jobs[0].bytes, "LINHA_1\r\nLINHA_2\r\n\x0C\r\n") << "the whole job, not its first 3 bytes";

  spooler.device.zeroAt = spooler.device.calls + 2;
  printers.dialogAnswer = confirmed;
  try {
    printMatrix("C:\\orvtra\\REL1.orvweb", report, false, ports);
    ADD_FAILURE() << "a job that lost its end was reported as sent";
  } catch (const OrvError& e) {
    EXPECT_STREQ(e.what(), kSendFailed);
  }
  EXPECT_FALSE(spooler.anythingOpen());
}

}  // namespace
}  // namespace orv
