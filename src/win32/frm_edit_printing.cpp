// Win32 because the configuration panel and the print commands use the
// system's printers, dialogs and controls.
#include "win32/frm_edit.h"

#include <commctrl.h>

#include "core/base/errors.h"
#include "core/base/texts.h"
#include "core/printing/matrix_print.h"
#include "win32/guarded.h"

namespace orv::win {

// The order matters: the config panel is built over the settings and printer list made just above,
// and the panel controls need hwnd_ and instance_ to exist. Every print and panel method below
// dereferences these members, so this must run first.
void TfrmEdit::createPrintingControls() {
  printers_ = std::make_unique<WinPrinters>();
  printers_->setOwner(hwnd_);
  spooler_ = std::make_unique<RawSpooler>();
  settings_ = std::make_unique<IniSettings>(IniSettings::besideExecutable());
  config_ = std::make_unique<PrinterConfigPanel>(*settings_, *printers_);
  panel_ = panelControls_.create(hwnd_, instance_);

  // A refused write-back (read-only program folder) is reported; the run goes
  // on with the boxes as the file says.
  guarded(hwnd_, [&] { config_->FormCreate(); });
  // The boxes are set after FormCreate, even when it threw inside guarded, so they show what the
  // configuration holds.
  panelControls_.setChecked(ConfigPanelWin::idChkLogo, config_->useLogo());
  panelControls_.setChecked(ConfigPanelWin::idChkLX300, config_->lx300());
}

void TfrmEdit::layoutPanel(int width, int height) { panelControls_.layout(width, height); }

void TfrmEdit::FilePrint() {
  // The hint callback routes the matrix print's status texts to the viewer's status hint.
  MatrixPrintPorts ports{*printers_, *spooler_, *settings_, ui, [this](const std::string& s) { setHint(s); }};
  printMatrix(profile.inputPath, mmo, config_->lx300(), ports);
}

// The viewer while copies are spooled (TfrmEdit::beginBusy), the page being
// drawn in the status bar.
class PrintBusyView final : public GraphicPrintView {
 public:
  explicit PrintBusyView(TfrmEdit& frm) : frm_(frm) {}

  void beginBusy() override { frm_.beginBusy(cmdPrint); }
  void endBusy() noexcept override { frm_.endBusy(cmdPrint); }
  void progress(const std::string& text) override { frm_.busyProgress(text); }

 private:
  TfrmEdit& frm_;
};

void TfrmEdit::FilePrint2CmdExecute() {
  PrintBusyView view(*this);
  // 96 is used only when no screen device context is available; otherwise it is the screen's
  // vertical pixels per logical inch.
  int screenDpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  GraphicPrintContext ctx{*printers_, *settings_, files, view, screenDpi};
  ::orv::FilePrint2CmdExecute(profile, logoChecked(), mmo, ctx, Image2);
}

// Keeps the panel window, the toolbar button's pressed state and the layout in step with
// config_->visible().
void TfrmEdit::showPanel() {
  const bool visible = config_->visible();
  ShowWindow(panel_, visible ? SW_SHOW : SW_HIDE);
  if (toolbar_) SendMessageW(toolbar_, TB_CHECKBUTTON, cmdConfig, MAKELPARAM(visible ? TRUE : FALSE, 0));
  layout();
}

void TfrmEdit::FileConfigCmdExecute() {
  config_->FileConfigCmdExecute();
  // The printer lists are refilled only when the panel is being shown, so each opening offers the
  // current printers.
  if (config_->visible()) {
    panelControls_.fillList(ConfigPanelWin::idCmbMatricial, config_->printers(), config_->matrixSelection());
    panelControls_.fillList(ConfigPanelWin::idCmbGrafica, config_->printers(), config_->graphicSelection());
  }
  showPanel();
}

// Combo boxes act only on a selection change and buttons only on a click; other notifications are
// ignored.
void TfrmEdit::onPanelCommand(int id, int code) {
  switch (id) {
    case ConfigPanelWin::idCmbMatricial:
      if (code == CBN_SELCHANGE) config_->selectMatrix(panelControls_.selection(id));
      break;
    case ConfigPanelWin::idCmbGrafica:
      if (code == CBN_SELCHANGE) config_->selectGraphic(panelControls_.selection(id));
      break;
    case ConfigPanelWin::idBitBtn1:
      if (code == BN_CLICKED) {
        config_->BitBtn1Click();
        // BitBtn1 can change the panel's visibility, so the window is brought in line afterwards.
        showPanel();
      }
      break;
    case ConfigPanelWin::idChkLogo:
      if (code == BN_CLICKED) config_->chkLogoClick(panelControls_.checked(id));
      break;
    case ConfigPanelWin::idChkLX300:
      if (code == BN_CLICKED) config_->chkLX300Click(panelControls_.checked(id));
      break;
    case ConfigPanelWin::idBitBtn2:
      if (code == BN_CLICKED) BitBtn2Click();
      break;
    default: break;
  }
}

bool TfrmEdit::handlePrintingMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  // Only WM_COMMAND from a child control is handled here; menu and accelerator commands carry no
  // window handle.
  if (msg != WM_COMMAND || lp == 0) return false;
  const int id = panelControls_.idOf(reinterpret_cast<HWND>(lp));
  // A control that is not on the panel gives 0, so the message is left for the other handlers.
  if (id == 0) return false;
  onPanelCommand(id, HIWORD(wp));
  result = 0;
  return true;
}

void TfrmEdit::directPrint(const std::string& path) {
  MatrixPrintPorts ports{*printers_, *spooler_, *settings_, ui, [this](const std::string& s) { setHint(s); }};
  printFileNow(path, files, config_->lx300(), ports);
}

// Gives false until createPrintingControls has made config_.
bool TfrmEdit::logoChecked() const { return config_ && config_->useLogo(); }

}  // namespace orv::win
