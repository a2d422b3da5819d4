// Raw spooler jobs: the bytes go to the printer past its driver.
#pragma once

#include <windows.h>

#include "platform/printers.h"
#include "win32/win_handles.h"

namespace orv::win {

/// One job at a time. Whatever is still open when it is destroyed is ended
/// and closed, so no job stays behind with the spooler.
class RawSpooler : public platform::Spooler {
 public:
  RawSpooler() = default;
  ~RawSpooler() override;
  RawSpooler(const RawSpooler&) = delete;
  RawSpooler& operator=(const RawSpooler&) = delete;

  bool openPrinter(const std::string& deviceName) override;
  bool startDoc(const std::string& documentName, const std::string& dataType) override;
  bool startPage() override;
  bool write(std::string_view bytes) override;
  bool endPage() override;
  bool endDoc() override;
  bool closePrinter() override;

 private:
  PrinterHandle printer_;
  bool docStarted_ = false;
  bool pageStarted_ = false;
};

}  // namespace orv::win
