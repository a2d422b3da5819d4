// A GDI page job: one spooled document whose pages are drawn on a GdiCanvas.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/printers.h"
#include "win32/printing/gdi_canvas.h"
#include "win32/win_handles.h"

namespace orv::win {

class GdiPageJob : public platform::PageJob {
 public:
  /// Starts the document `title` on `dc` and opens its first page; null when
  /// the system refuses (the DC is then released).
  static std::unique_ptr<GdiPageJob> begin(DcHandle dc, const std::string& title);
  /// A job that was not ended is aborted.
  ~GdiPageJob() override;

  platform::Canvas& canvas() override { return *canvas_; }
  bool newPage() override;
  bool end() override;

 private:
  explicit GdiPageJob(DcHandle dc);

  DcHandle dc_;
  std::unique_ptr<GdiCanvas> canvas_;
  bool open_ = true;
};

}  // namespace orv::win
