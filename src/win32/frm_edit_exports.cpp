// Win32 because the export buttons hand the system's file writer and shell to the core.
#include "core/documents/csv_export.h"
#include "win32/frm_edit.h"
#include "win32/output_file_win.h"

namespace orv::win {

void TfrmEdit::ToolButton12Click() {}

void TfrmEdit::ToolButton13Click() {
  win32::Win32OutputFiles output;
  CsvExportContext ctx{files, output, shell, exePath()};
  exportCsv(mmo, profile, ctx);
}

}  // namespace orv::win
