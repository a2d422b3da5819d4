// Win32 because this is the main window: controls, layout, messages.
#include "win32/frm_edit.h"
#include "win32/printing/gdi_canvas.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>

#include "core/base/errors.h"
#include "core/base/names.h"
#include "core/base/text.h"
#include "core/base/texts.h"
#include "core/viewer/open_report.h"
#include "core/viewer/report_tags.h"
#include "win32/frm_pdf_print.h"
#include "win32/frm_save.h"
#include "win32/frm_splash.h"
#include "win32/frm_temp_screen.h"
#include "win32/guarded.h"
#include "win32/toolbar_images.h"
#include "win32/win_drives.h"
#include "win32/win_handles.h"
#include "win32/win_text.h"
#include "win32/win_version.h"

namespace orv::win {

namespace {

constexpr int kEditorId = 200;
constexpr int kToolbarHeight = 22;
constexpr int kPanelHeight = 177;
constexpr int kButtonWidth = 99;
constexpr int kSeparatorWidth = 8;
// Posted once, on the first activation after showing, so that FormActivate runs after the
// activation message has been handled rather than inside it.
constexpr UINT kActivateCheck = WM_APP + 1;

// One tool bar command: the caption, where & marks the access key, and the hint that onNotify
// shows as tooltip and status text.
struct CommandInfo {
  int id;
  const char* caption;
  const char* hint;
};

// The tool bar's buttons, in order.
constexpr CommandInfo kButtons[] = {
    {cmdSaveAs, "Salvar &Como...", "Salva o arquivo corrente com um outro nome"},
    {cmdPrint, "Imprimir", "Imprime arquivo"},
    {cmdPdf, "PDF", "Gera arquivo PDF do relat\xF3rio"},
    {cmdExcel, "Excel", "Separa em colunas os dados principais do relat\xF3rio e abre como arquivo CSV"},
    {cmdFind, "Localizar ...", "Localizar ..."},
    {cmdMatrix, "&Matricial", "Imprime em impressora matricial"},
    {cmdConfig, "&Configurar ...",
     "Configura\xE7\xF5"
     "es de impress\xE3o ..."},
    {cmdHelp, "Ajuda", ""},
};

// Linear search over kButtons; null for ids with no button, such as the keyboard-only commands or
// a separator's id 0.
const CommandInfo* commandInfo(int id) {
  for (const auto& c : kButtons)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace

TfrmEdit::TfrmEdit(HINSTANCE instance) : instance_(instance) {}

// The window goes first: its tool bar uses the image list.
TfrmEdit::~TfrmEdit() { destroy(); }

// Clearing hwnd_ makes a second call, such as the destructor after an explicit destroy, do
// nothing.
void TfrmEdit::destroy() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

DispatchContext TfrmEdit::dispatchContext() { return DispatchContext{files, ui, shell, *this, saveDialog, exePath()}; }

// Registers the common controls and the report view's class that createControls needs later. The
// window starts hidden and gets this object as its creation parameter, which proc stores; false
// only when the window cannot be created.
bool TfrmEdit::FormCreate() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  ReportView::registerClass(instance_);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance_;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.lpszClassName = kMainClass;
  RegisterClassExW(&wc);

  hwnd_ = CreateWindowExW(WS_EX_ACCEPTFILES * 0, kMainClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                          CW_USEDEFAULT, 900, 600, nullptr, nullptr, instance_, this);
  if (!hwnd_) return false;
  ui.mainWindow = hwnd_;
  shell.owner = hwnd_;

  // The dialogs start in the executable's folder.
  saveDialog.initialDir = std::string(directoryPart(exePath()));
  SetCurrentFile("Sem Nome");
  // Drawing surfaces made from now on, the printer's page among them.
  setDefaultCanvasFont("Courier New", 8);
  profile.logoAvailable = false;
  profile.lineAnnotations.clear();

  const ACCEL keys[] = {
      {FCONTROL | FVIRTKEY, 'S', cmdSaveAs}, {FCONTROL | FVIRTKEY, 'P', cmdPrint}, {FCONTROL | FVIRTKEY, 'F', cmdFind},
      {FCONTROL | FVIRTKEY, 'M', cmdMatrix}, {FCONTROL | FVIRTKEY, 'N', cmdNew},   {FCONTROL | FVIRTKEY, 'O', cmdOpen},
      {FALT | FVIRTKEY, 'X', cmdExit},       {FVIRTKEY, VK_ESCAPE, cmdClose},
  };
  // The table is built from a copy of keys, so the local array may go out of scope; accelerators_
  // owns the handle.
  accelerators_.reset(CreateAcceleratorTableW(const_cast<ACCEL*>(keys), static_cast<int>(std::size(keys))));
  // Panel1 exists in every run: its check boxes take the settings now.
  createPrintingControls();
  return true;
}

// Runs after FormCreate, from run(). Sizes are scaled from 96 dpi with MulDiv: at 120 dpi the
// icons are 20 px and each button 124 px wide (99 × 120 / 96 = 123.75, rounded).
void TfrmEdit::createControls() {
  const int dpi = dpiOf(hwnd_);
  toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                                 CCS_NORESIZE | CCS_NOPARENTALIGN,
                             0, 0, 0, 0, hwnd_, nullptr, instance_, nullptr);
  SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(toolbar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS * 0);
  const int imageSize = MulDiv(16, dpi, 96);
  images_.reset(createToolbarImages(imageSize));
  SendMessageW(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.get()));
  const int width = MulDiv(kButtonWidth, dpi, 96);
  SendMessageW(toolbar_, TB_SETBUTTONWIDTH, 0, MAKELPARAM(width, width));
  std::vector<TBBUTTON> buttons;
  std::vector<std::wstring> captions;
  captions.reserve(std::size(kButtons));
  // Separators go between buttons only, and image counts buttons alone, so the nth entry of
  // kButtons gets the nth image; the reserve keeps each caption's c_str() pointer in place while
  // later captions are added.
  int image = 0;
  for (const auto& c : kButtons) {
    if (!buttons.empty()) {
      TBBUTTON sep{};
      sep.iBitmap = MulDiv(kSeparatorWidth, dpi, 96);
      sep.fsStyle = BTNS_SEP;
      buttons.push_back(sep);
    }
    captions.push_back(widen(c.caption));
    TBBUTTON b{};
    b.iBitmap = image++;
    b.idCommand = c.id;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT | (c.id == cmdConfig ? BTNS_CHECK : 0);
    b.iString = reinterpret_cast<INT_PTR>(captions.back().c_str());
    buttons.push_back(b);
  }
  SendMessageW(toolbar_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageW(toolbar_, TB_SETMAXTEXTROWS, 1, 0);
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);

  // The view reports caret moves to the status bar, lets the page marks be drawn over each paint,
  // and passes each key to pageKey first.
  editor_ = ReportView::create(hwnd_, kEditorId, instance_);
  editor_->caretMoved = [this] { showCaretPos(); };
  editor_->afterPaint = [this](HDC dc, const RECT& rc) { paintPageMarks(dc, rc); };
  editor_->keyHook = [this](UINT vk) { return pageKey(vk); };

  status_ = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, hwnd_,
                            nullptr, instance_, nullptr);
  // The third panel's fixed text: the web system's address (the panels must exist first).
  int parts[] = {1, 2, -1};
  SendMessageW(status_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
  SendMessageW(status_, SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(widen(webServerAddress()).c_str()));
}

// Returns early until createControls has run, since WM_SIZE can arrive before the controls exist.
// Panel widths scale with dpi: 120 and 180 px at 96 dpi, 150 and 225 at 120.
void TfrmEdit::layout() {
  if (!toolbar_) return;
  RECT rc;
  GetClientRect(hwnd_, &rc);
  const int dpi = dpiOf(hwnd_);
  SendMessageW(status_, WM_SIZE, 0, 0);
  RECT sr;
  GetWindowRect(status_, &sr);
  const int statusH = sr.bottom - sr.top;
  const int p1 = MulDiv(120, dpi, 96), p2 = p1 + MulDiv(60, dpi, 96);
  int parts[] = {p1, p2, -1};
  SendMessageW(status_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));

  RECT tb{};
  SendMessageW(toolbar_, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tb));
  // The tool bar is at least 22 scaled pixels high, or taller when its first button needs more.
  const int toolbarH = std::max<int>(MulDiv(kToolbarHeight, dpi, 96), tb.bottom + 2);
  MoveWindow(toolbar_, 0, 0, rc.right, toolbarH, TRUE);
  int y = toolbarH;
  // The configuration panel takes its share only while visible; the view fills the rest above the
  // status bar, never below zero height.
  if (IsWindowVisible(panel_)) {
    const int panelH = MulDiv(kPanelHeight, dpi, 96);
    MoveWindow(panel_, 0, y, rc.right, panelH, TRUE);
    layoutPanel(rc.right, panelH);
    y += panelH;
  }
  MoveWindow(editor_->hwnd(), 0, y, rc.right, std::max<int>(0, rc.bottom - statusH - y), TRUE);
}

void TfrmEdit::showCaretPos() {
  if (!status_) return;
  const TextPos c = editor_->caret();
  wchar_t buf[64];
  // The view's caret is 0-based; the status shows line and column from 1.
  swprintf(buf, 64, L"Linha: %3d   Col: %3d", static_cast<int>(c.line + 1), static_cast<int>(c.col + 1));
  SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(buf));
}

// The hint is kept even before the status bar exists. UpdateWindow repaints the bar at once, so a
// hint set during long work shows without waiting for the message loop.
void TfrmEdit::setHint(const std::string& hint) {
  hint_ = hint;
  if (!status_) return;
  if (hint.empty()) {
    SendMessageW(status_, SB_SIMPLE, FALSE, 0);
  } else {
    SendMessageW(status_, SB_SIMPLE, TRUE, 0);
    SendMessageW(status_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(widen(hint).c_str()));
  }
  UpdateWindow(status_);
}

void TfrmEdit::SetCurrentFile(const std::string& name) {
  currentFile_ = name;
  SetWindowTextW(hwnd_, widen(captionFor(name, win::applicationTitle(), GetVersionText())).c_str());
}

void TfrmEdit::LoadReport(const std::string& path) {
  // Read first: a file that cannot be read leaves everything as it was.
  std::shared_ptr<const std::string> bytes = files.readAll(path);
  // mmoBytes holds the bytes the views in mmo point into, so it is replaced together with mmo.
  LoadedReport r = LoadReportBytes(bytes, profile, alignsPages(profile.inputPath));
  mmoBytes = r.bytes;
  mmo = std::move(r.report);
  editor_->text().assign(r.bytes, std::move(r.display));
  editor_->textReplaced();
  SetCurrentFile(path);
  SetFocus(editor_->hwnd());
  // Cleared last, after the new text is in place, so that loading does not count as an edit.
  editor_->text().modified = false;
}

void TfrmEdit::FileOpenWD(const std::string& path, bool withTags) {
  LoadReport(path);
  editor_->editable = true;
  if (withTags) {
    takeReportTags(profile, path);
    // Without a logo the reports are printed and exported without one.
    readLogoFromCookies(false);
  }
}

void TfrmEdit::FormShow() {
  // The opening window and the hint live inside the guarded work: an error
  // unwinds them before its message is shown, so the always-on-top window
  // never covers the box.
  guarded(hwnd_, [&] {
    TfrmTempScreen opening(hwnd_, instance_);
    showCaretPos();
    DragAcceptFiles(hwnd_, TRUE);
    SetFocus(editor_->hwnd());
    setHint("Abrindo ...");
    struct HintReset {
      TfrmEdit& form;
      ~HintReset() { form.setHint(""); }
    } hintReset{*this};
    // Running out of memory becomes an OrvError naming the input path, so guarded shows it like
    // any other error.
    try {
      FileOpenWD(profile.inputPath, true);
    } catch (const std::bad_alloc&) {
      throw OrvError("Mem\xF3ria insuficiente para abrir o arquivo " + profile.inputPath);
    }
  });
}

// A single space is a non-empty hint, so the status bar switches to its simple part and the panels
// stay hidden until endBusy.
void TfrmEdit::beginBusy(int button) {
  busy_ = true;
  SendMessageW(toolbar_, TB_PRESSBUTTON, button, TRUE);
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  setHint(" ");
}

void TfrmEdit::endBusy(int button) noexcept {
  busy_ = false;
  SendMessageW(toolbar_, TB_PRESSBUTTON, button, FALSE);
  setHint("");
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

// Pumps pending messages so the window repaints during long work; handle() meanwhile drops
// commands, drops and closing. A WM_QUIT met here is posted again so run()'s loop still ends, and
// the wait cursor is set again afterwards.
void TfrmEdit::busyProgress(const std::string& text) {
  setHint(text);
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

void TfrmEdit::FormActivate() { noticeEmptyReport(editor_->text().lineCount(), ui); }

// The report is loaded while the window is hidden; shown_ is set before ShowWindow so the
// activation it brings posts kActivateCheck, and activated_ keeps that check to once.
int TfrmEdit::run() {
  createControls();
  layout();
  FormShow();
  shown_ = true;
  ShowWindow(hwnd_, SW_SHOWMAXIMIZED);
  UpdateWindow(hwnd_);
  SetFocus(editor_->hwnd());
  // Focusing the view while the window was still hidden already made it the
  // active window, so showing it brings no activation of its own.
  if (!activated_ && GetActiveWindow() == hwnd_) {
    activated_ = true;
    PostMessageW(hwnd_, kActivateCheck, 0, 0);
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Find dialog messages come first so its keyboard navigation works; accelerators then apply
    // only to the viewer.
    if (findDialog_ && IsDialogMessageW(findDialog_, &msg)) continue;
    if (translateAccelerator(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

bool TfrmEdit::translateAccelerator(MSG& msg) {
  if (!hwnd_ || !accelerators_) return false;
  // Only while the viewer itself (or one of its controls) is active, not in dialogs.
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  if (root != hwnd_) return false;
  return TranslateAcceleratorW(hwnd_, accelerators_.get(), &msg) != 0;
}

// Only the first dropped file is loaded. Its name is copied out before DragFinish frees the drop
// handle; n is 0 when that query fails, and then nothing happens.
void TfrmEdit::onDropFiles(HDROP drop) {
  wchar_t path[MAX_PATH + 1] = {};
  const UINT n = DragQueryFileW(drop, 0, path, MAX_PATH + 1);
  DragFinish(drop);
  if (n == 0) return;
  LoadReport(narrowPath(path));
}

void TfrmEdit::onNotify(NMHDR* hdr) {
  if (hdr->code == TTN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(hdr);
    // The tooltip reads lpszText after this returns, so the text is kept in a static string;
    // idFrom is the button's command id.
    static std::wstring text;
    const CommandInfo* c = commandInfo(static_cast<int>(hdr->idFrom));
    text = c ? widen(c->hint) : L"";
    info->lpszText = text.data();
  } else if (hdr->hwndFrom == toolbar_ && hdr->code == TBN_HOTITEMCHANGE) {
    auto* hot = reinterpret_cast<NMTBHOTITEM*>(hdr);
    // Leaving the tool bar, or a hot item with no hint, clears the hint and brings the panels
    // back.
    const CommandInfo* c = (hot->dwFlags & HICF_LEAVING) ? nullptr : commandInfo(hot->idNew);
    setHint(c ? c->hint : "");
  }
}

void TfrmEdit::onCommand(int id) {
  switch (id) {
    case cmdSaveAs: FileSaveAsCmdExecute(); break;
    case cmdPrint: FilePrint2CmdExecute(); break;
    case cmdPdf: ToolButton12Click(); break;
    case cmdExcel: ToolButton13Click(); break;
    case cmdFind: EditFindCmdExecute(); break;
    case cmdMatrix: FilePrint(); break;
    case cmdConfig: FileConfigCmdExecute(); break;
    case cmdHelp: HelpCmdExecute(); break;
    case cmdNew: FileNewCmdExecute(); break;
    case cmdOpen: FileOpenCmdExecute(); break;
    // Exit and Esc both go through WM_CLOSE, which handle() ignores while busy.
    case cmdExit:
    case cmdClose: PostMessageW(hwnd_, WM_CLOSE, 0, 0); break;
    default: break;
  }
}

LRESULT CALLBACK TfrmEdit::proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_NCCREATE carries the object passed to CreateWindowExW; storing it and hwnd_ here lets the
  // handlers that run during creation reach it. Messages before it, with no pointer stored yet, go
  // to the default procedure.
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    static_cast<TfrmEdit*>(cs->lpCreateParams)->hwnd_ = h;
  }
  auto* self = reinterpret_cast<TfrmEdit*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (!self) return DefWindowProcW(h, msg, wp, lp);
  return guarded(
      h, [&] { return self->handle(msg, wp, lp); }, LRESULT{0});
}

LRESULT TfrmEdit::handle(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  // While busy_ is set, commands, closing and drops are swallowed so long work is not re-entered
  // from busyProgress's message pump.
  if (busy_ && (msg == WM_COMMAND || msg == WM_CLOSE || msg == WM_DROPFILES)) return 0;
  // The viewer's and the printing panel's handlers see each message first and may claim any,
  // commands included.
  if (handleViewerMessage(msg, wp, lp, result) || handlePrintingMessage(msg, wp, lp, result)) return result;
  switch (msg) {
    case WM_SIZE: layout(); return 0;
    case WM_COMMAND:
      // Only menu and accelerator commands (no control) and tool bar clicks are handled here;
      // other controls' commands go on to the default procedure.
      if (lp == 0 || reinterpret_cast<HWND>(lp) == toolbar_) {
        onCommand(LOWORD(wp));
        return 0;
      }
      break;
    case WM_NOTIFY: onNotify(reinterpret_cast<NMHDR*>(lp)); return 0;
    case WM_DROPFILES: onDropFiles(reinterpret_cast<HDROP>(wp)); return 0;
    case WM_ACTIVATE:
      // Posting defers FormActivate until this activation is complete; the message still reaches
      // the default procedure below.
      if (LOWORD(wp) != WA_INACTIVE && shown_ && !activated_) {
        activated_ = true;
        PostMessageW(hwnd_, kActivateCheck, 0, 0);
      }
      break;
    case kActivateCheck: FormActivate(); return 0;
    case WM_SETFOCUS:
      if (editor_) SetFocus(editor_->hwnd());
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

void TfrmEdit::printLabels(const std::string& path) {
  TfrmSplash splash(hwnd_, instance_);
  splash.fileName = path;
  splash.DescompactaArquivo();
  splash.ShowModal();
}

void TfrmEdit::printPdf(const std::string& path) {
  TfrmPDFPrint window(hwnd_, instance_);
  window.fileName = path;
  window.ShowModal();
}

void TfrmEdit::saveConference(const std::string& path) {
  // The application title is replaced by kConferenceTitle before the save window opens, so
  // captions built from it afterwards carry that title.
  win::applicationTitle() = kConferenceTitle;
  WinDrives drives;
  TfrmSave(hwnd_, instance_, path, drives, ui).ShowModal();
}

}  // namespace orv::win
