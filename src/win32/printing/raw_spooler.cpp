// Win32: OpenPrinterW, StartDocPrinterW "RAW", WritePrinter and their ends.
#include "win32/printing/raw_spooler.h"

#include <winspool.h>

#include <cstdint>

#include "core/printing/spool_writes.h"
#include "win32/win_text.h"

namespace orv::win {

RawSpooler::~RawSpooler() {
  // Ends whatever is still open, in the order page, document, printer.
  if (pageStarted_) endPage();
  if (docStarted_) endDoc();
  closePrinter();
}

bool RawSpooler::openPrinter(const std::string& deviceName) {
  // Closing first also clears the page and document flags left from any previous printer.
  closePrinter();
  std::wstring name = widen(deviceName);
  return OpenPrinterW(name.data(), printer_.out(), nullptr) != FALSE && printer_;
}

bool RawSpooler::startDoc(const std::string& documentName, const std::string& dataType) {
  if (!printer_) return false;
  std::wstring name = widen(documentName), type = widen(dataType);
  // Level 1 document info. The data type tells the spooler how to treat the bytes written.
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
  // The callback passes WritePrinter's accepted byte count back through written, alongside its
  // success.
  return spoolAll(bytes, [this](const char* data, std::uint32_t size, std::uint32_t& written) {
    DWORD taken = 0;
    const bool ok = WritePrinter(printer_.get(), const_cast<char*>(data), size, &taken) != FALSE;
    written = taken;
    return ok;
  });
}

bool RawSpooler::endPage() {
  if (!pageStarted_) return false;
  // The flag is cleared before the call, so the destructor does not retry a failed EndPagePrinter.
  pageStarted_ = false;
  return EndPagePrinter(printer_.get()) != FALSE;
}

bool RawSpooler::endDoc() {
  if (!docStarted_) return false;
  docStarted_ = false;
  return EndDocPrinter(printer_.get()) != FALSE;
}

bool RawSpooler::closePrinter() {
  // The flags are cleared without ending the page or document. close reports true when no printer
  // is open.
  pageStarted_ = docStarted_ = false;
  return printer_.close();
}

}  // namespace orv::win
