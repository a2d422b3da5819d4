// Win32: OpenPrinterW, StartDocPrinterW "RAW", WritePrinter and their ends.
#include "win32/printing/raw_spooler.h"

#include <winspool.h>

#include <algorithm>

#include "win32/win_text.h"

namespace orv::win {

RawSpooler::~RawSpooler() {
  if (pageStarted_) endPage();
  if (docStarted_) endDoc();
  closePrinter();
}

bool RawSpooler::openPrinter(const std::string& deviceName) {
  closePrinter();
  std::wstring name = widen(deviceName);
  return OpenPrinterW(name.data(), printer_.out(), nullptr) != FALSE && printer_;
}

bool RawSpooler::startDoc(const std::string& documentName, const std::string& dataType) {
  if (!printer_) return false;
  std::wstring name = widen(documentName), type = widen(dataType);
  DOC_INFO_1W info{};
  info.pDocName = name.data();
  info.pOutputFile = nullptr;
  info.pDatatype = type.data();
  // A job id of 0 is the spooler's refusal.
  docStarted_ = StartDocPrinterW(printer_.get(), 1, reinterpret_cast<LPBYTE>(&info)) != 0;
  return docStarted_;
}

bool RawSpooler::startPage() {
  if (!docStarted_) return false;
  pageStarted_ = StartPagePrinter(printer_.get()) != FALSE;
  return pageStarted_;
}

bool RawSpooler::write(std::string_view bytes) {
  if (!pageStarted_) return false;
  // Reports far beyond 4 GB do not exist; the loop only keeps the count within DWORD.
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WritePrinter(printer_.get(), const_cast<char*>(bytes.data()), chunk, &written)) return false;
    bytes.remove_prefix(chunk);
  }
  return true;
}

bool RawSpooler::endPage() {
  if (!pageStarted_) return false;
  pageStarted_ = false;
  return EndPagePrinter(printer_.get()) != FALSE;
}

bool RawSpooler::endDoc() {
  if (!docStarted_) return false;
  docStarted_ = false;
  return EndDocPrinter(printer_.get()) != FALSE;
}

bool RawSpooler::closePrinter() {
  pageStarted_ = docStarted_ = false;
  return printer_.close();
}

}  // namespace orv::win
