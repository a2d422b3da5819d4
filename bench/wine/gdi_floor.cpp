// Spooling a report through graphic printing against Wine's own GDI floor:
// the same number of TextOut calls of the same lines, page by page, in a bare
// loop on the same printer. Run under Wine by run_gdi_floor.py.
//
//   gdi_floor.exe REPORT PRINTER
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/printing/graphic_print.h"
#include "core/viewer/report_loader.h"
#include "win32/printing/win_printers.h"
#include "win32/win_text.h"

namespace {

// Seconds from the performance counter. The frequency is read again on each call, and only
// differences of two readings are used.
double now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// The three stubs stand in for the viewer: no busy state or progress is shown, every setting reads
// as its default, no file exists, and any attempt to create a file throws.
class NoView final : public orv::GraphicPrintView {
 public:
  void beginBusy() override {}
  void endBusy() noexcept override {}
  void progress(const std::string&) override {}
};

class NoSettings final : public orv::platform::Settings {
 public:
  std::string readString(const std::string&, const std::string&, const std::string& def) override { return def; }
  void writeString(const std::string&, const std::string&, const std::string&) override {}
};

class NoFiles final : public orv::platform::Files {
 public:
  bool fileExists(const std::string&) override { return false; }
  bool directoryExists(const std::string&) override { return false; }
  bool createDirectory(const std::string&) override { return false; }
  std::shared_ptr<const std::string> readAll(const std::string&) override { return nullptr; }
  bool copyFile(const std::string&, const std::string&) override { return false; }
  bool deleteFile(const std::string&) override { return false; }
  std::unique_ptr<orv::platform::OutputFile> create(const std::string& path) override {
    throw orv::cannotCreateFile(path, "the benchmark writes no files");
  }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gdi_floor REPORT PRINTER\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  auto bytes = std::make_shared<std::string>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  orv::ReportProfile profile;
  orv::LoadedReport report = orv::LoadReportBytes(bytes, profile, true);
  // Set after loading. The font size 10 here matches the 10 passed to graphicCellHeight for the
  // floor, so both jobs use the same row height.
  profile.inputPath = "C:\\bench\\REL0001#0099ABC[1].orvweb";
  profile.printFontSize = 10;
  const std::wstring printer = argv[2];

  orv::win::WinPrinters printers;
  const auto names = printers.list();
  // Selects the printer whose widened name equals the argument. If none matches, the current index
  // stays as it was; if several match, the last one wins.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (orv::win::widen(names[i]) == printer) printers.setCurrentIndex(static_cast<int>(i));
  printers.setOrientation(orv::platform::Orientation::Landscape);
  printers.setCopies(1);

  // The program's way: layout streamed onto the GDI canvas.
  NoView view;
  NoSettings settings;
  NoFiles files;
  // The same 96 is passed to graphicCellHeight below, so the floor derives its cell height from
  // the same inputs as the program.
  orv::GraphicPrintContext ctx{printers, settings, files, view, 96};
  orv::LogoImage image;
  auto program = [&] {
    const double t0 = now();
    orv::printreportnow(profile, false, report.report, ctx, image, 1, INT_MAX);
    return now() - t0;
  };

  // The floor: the same lines as wide strings made beforehand, one TextOut
  // each, a new page every 65 lines, the same font, on a landscape page of
  // the same printer.
  std::vector<std::wstring> wide;
  wide.reserve(report.report.size());
  // The lines are widened before any timing, so the floor does not pay for the conversion.
  for (auto l : report.report) wide.push_back(orv::win::widen(std::string(l)));
  const orv::platform::PageMetrics m = printers.pageMetrics();
  // This height is both the font height and the step between rows.
  const int cell = orv::graphicCellHeight(10, 96, m.logPixelsY);
  std::vector<unsigned char> devMode;
  HANDLE handle = nullptr;
  std::wstring name = printer;
  if (OpenPrinterW(name.data(), &handle, nullptr)) {
    // Asked with no output buffer and mode 0, DocumentPropertiesW returns the size the DEVMODE
    // needs. The second call fills that buffer, and then orientation is forced to landscape. If
    // the printer cannot be opened or the size is not positive, devMode stays empty and CreateDCW
    // gets null, which leaves the printer's own defaults.
    LONG size = DocumentPropertiesW(nullptr, handle, name.data(), nullptr, nullptr, 0);
    if (size > 0) {
      devMode.resize(static_cast<std::size_t>(size));
      auto* dm = reinterpret_cast<DEVMODEW*>(devMode.data());
      DocumentPropertiesW(nullptr, handle, name.data(), dm, nullptr, DM_OUT_BUFFER);
      dm->dmFields |= DM_ORIENTATION;
      dm->dmOrientation = DMORIENT_LANDSCAPE;
    }
    ClosePrinter(handle);
  }
  auto floor = [&] {
    const double t1 = now();
    // Creating the DC and the font falls inside the timed interval.
    HDC dc = CreateDCW(L"WINSPOOL", printer.c_str(), nullptr,
                       devMode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(devMode.data()));
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = L"floor";
    StartDocW(dc, &doc);
    StartPage(dc);
    HFONT font = CreateFontW(cell, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"courier new");
    HGDIOBJ old = SelectObject(dc, font);
    int row = 0;
    for (const auto& w : wide) {
      // The font is selected again on each new page so that the text does not rely on the DC
      // keeping its selection across StartPage.
      if (row == 65) {
        EndPage(dc);
        StartPage(dc);
        SelectObject(dc, font);
        row = 0;
      }
      // Rows start at y 200 and step by cell. For example, with a cell of 67, row 3 is drawn at y
      // 401.
      TextOutW(dc, 100, 200 + row * cell, w.c_str(), static_cast<int>(w.size()));
      ++row;
    }
    // Closes the last page even when it is only partly filled. With no lines at all, one blank
    // page is still started and ended.
    EndPage(dc);
    EndDoc(dc);
    // The old font goes back into the DC before the font is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return now() - t1;
  };

  // Alternated, the best of two each, so that neither pays alone for what
  // the first job warms up.
  double best[2] = {1e300, 1e300};
  for (int round = 0; round < 2; ++round) {
    // In each round the floor runs first, and each side keeps its lower time.
    best[1] = std::min(best[1], floor());
    best[0] = std::min(best[0], program());
  }
  const double programTime = best[0], floorTime = best[1];
  // The target is only printed: the exit status is 0 whatever the ratio is.
  std::printf("%zu lines: program %.3f s, GDI floor %.3f s, ratio %.2f (target <= 1.5)\n", report.report.size(),
              programTime, floorTime, programTime / floorTime);
  return 0;
}
