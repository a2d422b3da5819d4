// Win32: EnumPrintersW, GetDefaultPrinterW, DocumentPropertiesW, PrintDlgW
// with DEVMODE/DEVNAMES, CreateDCW and GetDeviceCaps.
#include "win32/printing/win_printers.h"

#include <commdlg.h>
#include <winspool.h>

#include <cstring>

#include "win32/printing/page_job.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {

// Lists the names of local and connected printers with two calls: the first, with no buffer, only
// reports the bytes needed, and the second fills the buffer with PRINTER_INFO_4W records. A
// failure or an empty answer gives an empty list. A record without a name keeps its place as an
// empty string, so positions still follow the enumeration order that currentIndex and
// setCurrentIndex rely on.
std::vector<std::wstring> enumeratePrinters() {
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<unsigned char> buf(needed);
  std::vector<std::wstring> names;
  if (needed == 0 || !EnumPrintersW(flags, nullptr, 4, buf.data(), needed, &needed, &count)) return names;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buf.data());
  for (DWORD i = 0; i < count; ++i) names.emplace_back(info[i].pPrinterName ? info[i].pPrinterName : L"");
  return names;
}

// The first call reports the size in characters, terminator included; zero means there is no
// default printer, and the empty name is returned then.
std::wstring defaultPrinter() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::vector<wchar_t> buf(size);
  if (!GetDefaultPrinterW(buf.data(), &size)) return {};
  return std::wstring(buf.data());
}

/// The printer's own default settings; empty when it cannot be asked.
std::vector<unsigned char> defaultDevMode(const std::wstring& name) {
  PrinterHandle printer;
  // OpenPrinterW and DocumentPropertiesW take a non-const name, so a writable copy is passed.
  std::wstring n = name;
  if (name.empty() || !OpenPrinterW(n.data(), printer.out(), nullptr)) return {};
  // With no buffers and mode 0 the call returns the full size, the public DEVMODEW plus the
  // driver's private part; a failure returns a negative number, which the size check below also
  // turns into an empty result.
  LONG size = DocumentPropertiesW(nullptr, printer.get(), n.data(), nullptr, nullptr, 0);
  if (size < static_cast<LONG>(sizeof(DEVMODEW))) return {};
  std::vector<unsigned char> dm(static_cast<std::size_t>(size));
  if (DocumentPropertiesW(nullptr, printer.get(), n.data(), reinterpret_cast<DEVMODEW*>(dm.data()), nullptr,
                          DM_OUT_BUFFER) != IDOK)
    return {};
  return dm;
}

/// The port of a printer for DEVNAMES.
std::wstring printerPort(const std::wstring& name) {
  PrinterHandle printer;
  std::wstring n = name;
  if (!OpenPrinterW(n.data(), printer.out(), nullptr)) return {};
  DWORD needed = 0;
  GetPrinterW(printer.get(), 5, nullptr, 0, &needed);
  std::vector<unsigned char> buf(needed);
  if (needed == 0 || !GetPrinterW(printer.get(), 5, buf.data(), needed, &needed)) return {};
  const auto* info = reinterpret_cast<const PRINTER_INFO_5W*>(buf.data());
  return info->pPortName ? info->pPortName : L"";
}

// Copies bytes into a movable global block, the kind the print dialog takes. The lock ends before
// the release, and on any failure GlobalMemory frees the block and null is returned.
HGLOBAL globalCopy(const void* data, std::size_t size) {
  GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!block) return nullptr;
  {
    GlobalLock_<unsigned char> p(block.get());
    if (!p.get()) return nullptr;
    std::memcpy(p.get(), data, size);
  }
  return block.release();
}

// Builds a DEVNAMES block: the header, then driver, device and port as wide strings, each with its
// terminator (the 3 extra characters). As sizeof(DEVNAMES) is four WORDs, 8 bytes, the first
// offset is 4; with the driver "winspool" (8 characters plus terminator) the device starts at 13.
HGLOBAL makeDevNames(const std::wstring& device) {
  const std::wstring driver = L"winspool", port = printerPort(device);
  const std::size_t chars = driver.size() + device.size() + port.size() + 3;
  std::vector<unsigned char> buf(sizeof(DEVNAMES) + chars * sizeof(wchar_t));
  auto* names = reinterpret_cast<DEVNAMES*>(buf.data());
  auto* text = reinterpret_cast<wchar_t*>(buf.data() + sizeof(DEVNAMES));
  // Offsets count wide characters from the start of the block.
  WORD offset = sizeof(DEVNAMES) / sizeof(wchar_t);
  auto put = [&](const std::wstring& s) {
    WORD at = offset;
    // The offset counts from the start of the block while text starts after the header, so the
    // header's characters are subtracted to index into text.
    std::memcpy(text + (offset - sizeof(DEVNAMES) / sizeof(wchar_t)), s.c_str(), (s.size() + 1) * sizeof(wchar_t));
    offset = static_cast<WORD>(offset + s.size() + 1);
    return at;
  };
  names->wDriverOffset = put(driver);
  names->wDeviceOffset = put(device);
  names->wOutputOffset = put(port);
  names->wDefault = 0;
  return globalCopy(buf.data(), buf.size());
}

// Returns the last matching position, or -1 when the name is not listed.
int lastIndexOf(const std::vector<std::wstring>& names, const std::wstring& name) {
  int found = -1;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) found = static_cast<int>(i);
  return found;
}

}  // namespace

WinPrinters::WinPrinters() { load(defaultPrinter()); }

// Replaces name and settings together. A printer that cannot be opened, or an empty name, leaves
// devMode_ empty, which falls back to Portrait and one copy; landscape and the copy count are only
// taken when their dmFields bits are set.
void WinPrinters::load(const std::wstring& name) {
  current_ = name;
  devMode_ = defaultDevMode(name);
  const DEVMODEW* dm = devMode();
  orientation_ = dm && (dm->dmFields & DM_ORIENTATION) && dm->dmOrientation == DMORIENT_LANDSCAPE
                     ? platform::Orientation::Landscape
                     : platform::Orientation::Portrait;
  copies_ = dm && (dm->dmFields & DM_COPIES) && dm->dmCopies > 0 ? dm->dmCopies : 1;
  settingsChanged();
}

// Null whenever the buffer is shorter than a DEVMODEW, which covers the empty buffer of a printer
// that could not be asked.
DEVMODEW* WinPrinters::devMode() {
  return devMode_.size() >= sizeof(DEVMODEW) ? reinterpret_cast<DEVMODEW*>(devMode_.data()) : nullptr;
}

std::vector<std::string> WinPrinters::list() {
  std::vector<std::string> names;
  for (const auto& n : enumeratePrinters()) names.push_back(narrow(n));
  return names;
}

// Enumerates afresh on every call, so the index follows printers added or removed since.
int WinPrinters::currentIndex() { return lastIndexOf(enumeratePrinters(), current_); }

void WinPrinters::setCurrentIndex(int index) {
  auto names = enumeratePrinters();
  // An index outside the current list is ignored and the current printer stays.
  if (index < 0 || index >= static_cast<int>(names.size())) return;
  load(names[static_cast<std::size_t>(index)]);
}

std::string WinPrinters::deviceName() { return narrow(current_); }

platform::Orientation WinPrinters::orientation() { return orientation_; }

void WinPrinters::setOrientation(platform::Orientation o) {
  orientation_ = o;
  if (DEVMODEW* dm = devMode()) {
    // Marks the member as set, so the new value counts when the DEVMODE is next passed to
    // CreateDCW, CreateICW or the dialog.
    dm->dmFields |= DM_ORIENTATION;
    dm->dmOrientation = o == platform::Orientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  }
  settingsChanged();
}

int WinPrinters::copies() { return copies_; }

void WinPrinters::setCopies(int n) {
  copies_ = n;
  if (DEVMODEW* dm = devMode()) {
    dm->dmFields |= DM_COPIES;
    dm->dmCopies = static_cast<short>(n);
  }
  settingsChanged();
}

platform::PrintDialogResult WinPrinters::printDialog(const platform::PrintDialogRequest& request) {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner_;
  // The dialog opens on the current printer with its current settings
  // (landscape, one copy); it may free and replace both blocks.
  if (!current_.empty()) {
    pd.hDevNames = makeDevNames(current_);
    if (!devMode_.empty()) pd.hDevMode = globalCopy(devMode_.data(), devMode_.size());
  }
  // Without PD_USEDEVMODECOPIESANDCOLLATE the count comes back in nCopies and
  // the program prints the copies itself, one job each.
  pd.Flags = PD_HIDEPRINTTOFILE | PD_NOSELECTION | (request.pageRange ? 0 : PD_NOPAGENUMS) |
             (request.collate ? PD_COLLATE : 0);
  pd.nCopies = static_cast<WORD>(copies_ > 0 ? copies_ : 1);
  if (request.pageRange) {
    pd.nMinPage = static_cast<WORD>(request.minPage);
    pd.nMaxPage = static_cast<WORD>(request.maxPage);
    pd.nFromPage = static_cast<WORD>(request.fromPage);
    pd.nToPage = static_cast<WORD>(request.toPage);
  }
  BOOL confirmed = PrintDlgW(&pd);
  // Both handles are owned from here on, so whatever blocks the dialog swapped in are freed on
  // cancel as well as on success.
  GlobalMemory devModeBlock(pd.hDevMode), devNamesBlock(pd.hDevNames);
  platform::PrintDialogResult result;
  // On cancel the printer and its settings stay as they were and the result is not confirmed.
  if (!confirmed) return result;

  if (GlobalLock_<DEVNAMES> names(devNamesBlock.get()); names.get())
    current_ = reinterpret_cast<const wchar_t*>(names.get()) + names.get()->wDeviceOffset;
  if (GlobalLock_<DEVMODEW> dm(devModeBlock.get()); dm.get()) {
    // The public part plus the driver's private part that follows it.
    std::size_t size = dm.get()->dmSize + static_cast<std::size_t>(dm.get()->dmDriverExtra);
    const auto* bytes = reinterpret_cast<const unsigned char*>(dm.get());
    devMode_.assign(bytes, bytes + size);
  } else {
    devMode_ = defaultDevMode(current_);
  }
  const DEVMODEW* dm = devMode();
  orientation_ = dm && dm->dmOrientation == DMORIENT_LANDSCAPE ? platform::Orientation::Landscape
                                                               : platform::Orientation::Portrait;
  int dmCopies = dm && (dm->dmFields & DM_COPIES) ? dm->dmCopies : 1;
  // The dialog's count wins when above one, then the DEVMODE's, else 1: nCopies 1 with dmCopies 3
  // gives 3. setCopies also writes the count back into devMode_ and drops the information context.
  setCopies(pd.nCopies > 1 ? pd.nCopies : (dmCopies > 1 ? dmCopies : 1));

  result.confirmed = true;
  result.printerIndex = currentIndex();
  result.copies = copies_;
  result.collate =
      (pd.Flags & PD_COLLATE) != 0 || (dm && (dm->dmFields & DM_COLLATE) && dm->dmCollate == DMCOLLATE_TRUE);
  // Without PD_PAGENUMS all pages were chosen; fromPage and toPage are passed through either way.
  result.allPages = (pd.Flags & PD_PAGENUMS) == 0;
  result.fromPage = pd.nFromPage;
  result.toPage = pd.nToPage;
  return result;
}

std::unique_ptr<platform::PageJob> WinPrinters::beginPageJob(const std::string& title) {
  if (current_.empty()) return nullptr;
  // A null devMode leaves the driver's own defaults; the DC handle is moved into the page job.
  DcHandle dc(CreateDCW(L"WINSPOOL", current_.c_str(), nullptr, devMode()));
  return GdiPageJob::begin(std::move(dc), title);
}

platform::PageMetrics WinPrinters::pageMetrics() {
  // The information context is made once and reused until settingsChanged resets it; with no
  // current printer, or when creation fails, default metrics are returned.
  if (!info_ && !current_.empty()) info_.reset(CreateICW(L"WINSPOOL", current_.c_str(), nullptr, devMode()));
  platform::PageMetrics m;
  if (!info_) return m;
  HDC dc = info_.get();
  m.widthPx = GetDeviceCaps(dc, HORZRES);
  m.heightPx = GetDeviceCaps(dc, VERTRES);
  m.horzSizeMm = GetDeviceCaps(dc, HORZSIZE);
  m.vertSizeMm = GetDeviceCaps(dc, VERTSIZE);
  m.logPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
  // Equal to Escape GETPRINTINGOFFSET, without the escape.
  m.offsetXPx = GetDeviceCaps(dc, PHYSICALOFFSETX);
  m.offsetYPx = GetDeviceCaps(dc, PHYSICALOFFSETY);
  return m;
}

}  // namespace orv::win
