// Win32 because the export buttons hand the system's files, shell and window to the core.
#include "win32/frm_edit.h"

#include <commctrl.h>

#include "core/documents/csv_export.h"
#include "core/pdf/pdf_export.h"
#include "win32/pdf_files_win.h"
#include "win32/win_text.h"

namespace orv::win {

// The viewer while a PDF is written: hourglass, the PDF button held down, the
// progress in the status bar, and the window's messages let through at each
// progress step so that it repaints.
class PdfBusyView final : public pdf::PdfExportView {
 public:
  explicit PdfBusyView(TfrmEdit& frm) : frm_(frm) {}

  void beginBusy() override {
    frm_.busy_ = true;
    SendMessageW(frm_.toolbar_, TB_PRESSBUTTON, cmdPdf, TRUE);
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    frm_.setHint(" ");
  }

  void endBusy() noexcept override {
    frm_.busy_ = false;
    SendMessageW(frm_.toolbar_, TB_PRESSBUTTON, cmdPdf, FALSE);
    frm_.setHint("");
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  }

  void progress(const std::string& text) override {
    frm_.setHint(text);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  }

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
