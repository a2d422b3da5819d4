// TfrmEdit: the viewer window, the program's main window. It is created at
// start even when no report is shown, because the dispatch borrows its save
// dialog, its report text and its matrix print command.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "core/app/dispatch.h"
#include "core/base/report_profile.h"
#include "core/printing/graphic_print.h"
#include "core/printing/printer_config_panel.h"
#include "core/viewer/page_marks.h"
#include "core/viewer/report_loader.h"
#include "win32/printing/config_panel_win.h"
#include "win32/printing/ini_settings.h"
#include "win32/printing/raw_spooler.h"
#include "win32/printing/win_printers.h"
#include "win32/report_view.h"
#include "win32/win_files.h"
#include "win32/win_shell.h"
#include "win32/win_ui.h"

namespace orv::win {

enum Command : int {
  cmdSaveAs = 101,
  cmdPrint = 102,  // graphic printing
  cmdPdf = 103,
  cmdExcel = 104,
  cmdFind = 105,
  cmdMatrix = 106,
  cmdConfig = 107,
  cmdHelp = 108,
  cmdNew = 109,
  cmdOpen = 110,
  cmdExit = 111,
  cmdClose = 112,  // Esc
};

inline constexpr wchar_t kMainClass[] = L"TfrmEdit";

class TfrmEdit : public DispatchHost {
 public:
  explicit TfrmEdit(HINSTANCE instance);
  ~TfrmEdit() override;

  /// Creates the window unseen and runs its creation steps.
  bool FormCreate();
  /// Shows the window maximized with the report loaded; runs the message loop.
  int run();
  void destroy();

  HWND hwnd() const { return hwnd_; }
  DispatchContext dispatchContext();

  // The report of the run.
  ReportProfile profile;
  std::shared_ptr<const std::string> mmoBytes;  ///< keeps the report text's views alive
  std::vector<std::string_view> mmo;            ///< the report text

  WinFiles files;
  WinUi ui;
  WinShell shell;
  platform::SaveDialogState saveDialog;

  void LoadReport(const std::string& path);
  void FileOpenWD(const std::string& path, bool withTags);
  void SetCurrentFile(const std::string& name);
  /// The application hint: shown over the whole status bar; empty brings the panels back.
  void setHint(const std::string& hint);

  // Hand-overs of the dispatch.
  void directPrint(const std::string& path) override;
  void printLabels(const std::string& path) override;
  void printPdf(const std::string& path) override;
  void saveConference(const std::string& path) override;

 private:
  static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  void createControls();
  void layout();
  void FormShow();
  void FormActivate();
  void onCommand(int id);
  void onNotify(NMHDR* hdr);
  void onDropFiles(HDROP drop);
  void showCaretPos();
  bool translateAccelerator(MSG& msg);

  // Viewer commands (frm_edit_viewer.cpp).
  void FileSaveAsCmdExecute();
  void FileNewCmdExecute();
  void FileOpenCmdExecute();
  void EditFindCmdExecute();
  void FindDialog1Find();
  void HelpCmdExecute();
  /// The web system's address: "servidor" of section "default" in ravizo.ini, or the built-in one.
  std::string webServerAddress() const;
  void Timer1Timer();
  void paintPageMarks(HDC dc, const RECT& client);
  bool pageKey(UINT vk);
  /// Messages of the viewer's own dialogs and timer; true when handled.
  bool handleViewerMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  // Exports (frm_edit_exports.cpp).
  void ToolButton12Click();  // PDF
  void ToolButton13Click();  // Excel
  friend class PdfBusyView;
  friend class PrintBusyView;
  // Long work on the window's own thread (PDF, graphic printing): hourglass,
  // the command's button held down, the progress in the status bar, and the
  // window's messages let through at each step so that it repaints; its own
  // commands, drops and closing wait (busy_).
  void beginBusy(int button);
  void endBusy(int button) noexcept;
  void busyProgress(const std::string& text);
  /// The logo box of the configuration panel.
  bool logoChecked() const;

  // Printing (frm_edit_printing.cpp).
  void createPrintingControls();
  void layoutPanel(int width, int height);
  void FilePrint();             // matrix printing
  void FilePrint2CmdExecute();  // graphic printing
  void FileConfigCmdExecute();
  // The company logo (frm_edit_logo.cpp): cached or downloaded, shown in Image3.
  void readLogoFromCookies(bool force);
  void BitBtn2Click();
  bool handlePrintingMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  void onPanelCommand(int id, int code);
  /// Shows or hides Panel1 as the presenter says; ToolButton15 follows it.
  void showPanel();

  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  HWND toolbar_ = nullptr;
  HWND status_ = nullptr;
  HWND panel_ = nullptr;  // Panel1, the configuration panel
  ConfigPanelWin panelControls_;
  std::unique_ptr<WinPrinters> printers_;
  std::unique_ptr<RawSpooler> spooler_;
  std::unique_ptr<IniSettings> settings_;
  std::unique_ptr<PrinterConfigPanel> config_;
  LogoImage Image2;  // the logo of the last graphic print job
  ReportView* editor_ = nullptr;
  AcceleratorTable accelerators_;
  ImageList images_;
  HWND findDialog_ = nullptr;
  FINDREPLACEW find_{};
  wchar_t findText_[256] = {};
  UINT findMessage_ = 0;
  PageMarks marks_;
  std::string currentFile_;
  std::string hint_;
  bool busy_ = false;  // a PDF is being written or pages are spooled: commands, drops and closing wait
  bool shown_ = false;
  bool activated_ = false;
};

}  // namespace orv::win
