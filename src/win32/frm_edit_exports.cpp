// Win32 because the export buttons hand the system's files, shell and window to the core.
#include "win32/frm_edit.h"

#include <commctrl.h>

#include "core/documents/csv_export.h"
#include "core/pdf/pdf_export.h"
#include "win32/pdf_files_win.h"
#include "win32/win_text.h"

namespace orv::win {

// The viewer while a PDF is written (TfrmEdit::beginBusy).
class PdfBusyView final : public pdf::PdfExportView {
 public:
  explicit PdfBusyView(TfrmEdit& frm) : frm_(frm) {}

  void beginBusy() override { frm_.beginBusy(cmdPdf); }
  void endBusy() noexcept override { frm_.endBusy(cmdPdf); }
  void progress(const std::string& text) override { frm_.busyProgress(text); }

 private:
  TfrmEdit& frm_;
};

void TfrmEdit::ToolButton12Click() {
  WinPdfFiles pdfFiles;
  PdfBusyView view(*this);
  pdf::PdfExportContext ctx{files, shell, ui, pdfFiles, view, exePath()};
  pdf::exportPdf(profile, logoChecked(), mmo, ctx);
}

void TfrmEdit::ToolButton13Click() {
  CsvExportContext ctx{files, shell, exePath()};
  exportCsv(mmo, profile, ctx);
}

}  // namespace orv::win
