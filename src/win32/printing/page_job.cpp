// Win32: StartDocW, StartPage, EndPage, EndDocW and AbortDoc on a printer DC.
#include "win32/printing/page_job.h"

#include "win32/win_text.h"

namespace orv::win {

GdiPageJob::GdiPageJob(DcHandle dc) : dc_(std::move(dc)) {}

std::unique_ptr<GdiPageJob> GdiPageJob::begin(DcHandle dc, const std::string& title) {
  if (!dc) return nullptr;
  std::wstring name = widen(title);
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = name.c_str();
  // Returning null drops dc, and DcHandle's destructor deletes the DC.
  if (StartDocW(dc.get(), &info) <= 0) return nullptr;
  if (StartPage(dc.get()) <= 0) {
    AbortDoc(dc.get());
    return nullptr;
  }
  std::unique_ptr<GdiPageJob> job(new GdiPageJob(std::move(dc)));
  // The canvas is made after the first page starts, so its font, pen and brush are selected on an
  // open page.
  job->canvas_ = std::make_unique<GdiCanvas>(job->dc_.get());
  return job;
}

GdiPageJob::~GdiPageJob() {
  // The canvas goes first, so it restores the DC's own objects before the document is aborted.
  canvas_.reset();
  if (open_) AbortDoc(dc_.get());
}

bool GdiPageJob::newPage() {
  if (!open_) return false;
  if (EndPage(dc_.get()) <= 0 || StartPage(dc_.get()) <= 0) return false;
  // StartPage may reset the DC to its defaults, so the canvas selects its objects again.
  canvas_->reapply();
  return true;
}

bool GdiPageJob::end() {
  if (!open_) return false;
  bool pageEnded = EndPage(dc_.get()) > 0;
  bool docEnded = EndDoc(dc_.get()) > 0;
  if (!docEnded) AbortDoc(dc_.get());
  // Cleared whatever the outcome, so the destructor never aborts a document already ended or
  // aborted.
  open_ = false;
  return pageEnded && docEnded;
}

}  // namespace orv::win
