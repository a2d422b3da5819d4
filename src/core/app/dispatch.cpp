/*
 * Decides at start-up whether the run goes on, then routes the input file by its name. A prefix
 * picks a save, copy, print or conference job, handled here or through DispatchHost; only a report
 * for the viewer lets the caller continue. The save branches fill the shared SaveDialogState,
 * create the transfer folder on the executable's drive and copy the file, showing a message when
 * the copy fails.
 */
#include "core/app/dispatch.h"

#include "core/base/names.h"
#include "core/base/text.h"

namespace orv {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgOwner;

// Registration needs exactly two arguments with "reg" first. A single argument is checked as an
// existing file. Zero arguments, three or more, or two without "reg" first are bad parameters.
CheckOutcome checkArguments(const std::vector<std::string>& args, platform::Files& files) {
  if (args.size() == 2 && args[0] == "reg") return CheckOutcome::Register;
  if (args.size() == 1) return files.fileExists(args[0]) ? CheckOutcome::Proceed : CheckOutcome::NotFound;
  return CheckOutcome::BadParameters;
}

bool check(const std::vector<std::string>& args, platform::Files& files, platform::Ui& ui, CheckOutcome* outcome) {
  CheckOutcome o = checkArguments(args, files);
  // The outcome is stored before any message is shown, so a caller that gets false can still tell
  // registration from an error.
  if (outcome) *outcome = o;
  switch (o) {
    case CheckOutcome::Proceed: return true;
    case CheckOutcome::Register: return false;
    case CheckOutcome::NotFound:
      ui.messageBox("Arquivo n\xE3o encontrado\r" + args[0], ui.applicationTitle(), MsgIcon::None, MsgButtons::Ok,
                    MsgOwner::None);
      return false;
    case CheckOutcome::BadParameters:
      ui.messageBox("Par\xE2metros incorretos", ui.applicationTitle(), MsgIcon::None, MsgButtons::Ok, MsgOwner::None);
      return false;
  }
  // Reached only for a value outside the enumeration.
  return false;
}

DispatchKind dispatchKindOf(std::string_view inputPath) {
  // Name prefixes are tested before the extension, so a name starting with "TRA" and ending in
  // ".orvconf" is a transfer.
  const std::string prefix = namePrefix(inputPath);
  if (prefix == "TRA") return DispatchKind::Transfer;
  if (prefix == "QLK") return DispatchKind::Qlik;
  if (prefix == "IMP") return DispatchKind::DirectPrint;
  if (prefix == "CSV") return DispatchKind::Spreadsheet;
  if (prefix == "BAR") return DispatchKind::Labels;
  if (prefix == "PDF") return DispatchKind::PdfPrint;
  if (asciiUpper(extensionPart(inputPath)) == ".ORVCONF") return DispatchKind::Conference;
  return DispatchKind::Viewer;
}

std::string transferProposedName(std::string_view inputPath) {
  // Only the first "tra" goes, after lower-casing, so "TRA_nota.txt" becomes "_nota.txt" before
  // cleaning.
  return CleanDownloadName(removeFirst(lowerCp1252(fileNamePart(inputPath)), "tra"));
}

std::string qlikDialogName(std::string_view inputPath) {
  return qlikProposedName(CleanDownloadName(removeFirst(asciiLower(fileNamePart(inputPath)), "qlk")));
}

std::string spreadsheetTargetName(std::string_view inputPath) {
  // Every "csv" is removed, the extension's included, before ".csv" is appended.
  return CleanDownloadName(replaceAll(asciiLower(fileNamePart(inputPath)), "csv", "")) + ".csv";
}

namespace {

void ensureDirectory(platform::Files& files, const std::string& dir) {
  if (!files.directoryExists(dir)) files.createDirectory(dir);
}

bool copyOrTell(DispatchContext& ctx, const std::string& from, const std::string& to) {
  if (ctx.files.copyFile(from, to)) return true;
  ctx.ui.messageBox(copyFailedMessage(to), ctx.ui.applicationTitle(), MsgIcon::Error, MsgButtons::Ok, MsgOwner::None);
  return false;
}

void transferBranch(const std::string& input, DispatchContext& ctx) {
  auto& dlg = ctx.saveDialog;
  const std::string dir = transferDir(ctx.exePath);
  ensureDirectory(ctx.files, dir);
  dlg.initialDir = dir;
  dlg.defaultExt = "TXT";
  dlg.fileName = transferProposedName(input);
  dlg.title = kSaveTitle;
  // A proposed name that already has a dot keeps its own extension, so the dialog adds none.
  if (dlg.fileName.find('.') != std::string::npos) dlg.defaultExt.clear();
  // The semicolon test runs after the dot check, so CSV content restores the "CSV" default
  // extension and selects filter 2 even for a dotted name.
  if (isCSVContent(*ctx.files.readAll(input))) {
    dlg.filterIndex = 2;
    dlg.defaultExt = "CSV";
  }
  // Without a chosen target nothing is copied.
  if (auto target = ctx.ui.saveDialog(dlg)) copyOrTell(ctx, input, *target);
}

void qlikBranch(const std::string& input, DispatchContext& ctx) {
  auto& dlg = ctx.saveDialog;
  const std::string dir = transferDir(ctx.exePath);
  const std::string qlikDir = dir + "\\Qlik";
  ensureDirectory(ctx.files, dir);
  ensureDirectory(ctx.files, qlikDir);
  dlg.initialDir = qlikDir;
  dlg.filterIndex = 2;
  dlg.defaultExt = "csv";
  dlg.fileName = qlikDialogName(input);
  dlg.title = kSaveTitle;
  if (dlg.fileName.find('.') != std::string::npos) dlg.defaultExt.clear();
  auto target = ctx.ui.saveDialog(dlg);
  if (!target) return;
  // The downloaded file goes only once its copy is safely in place.
  if (copyOrTell(ctx, input, *target)) ctx.files.deleteFile(input);
}

void spreadsheetBranch(const std::string& input, DispatchContext& ctx) {
  auto& dlg = ctx.saveDialog;
  const std::string dir = transferDir(ctx.exePath);
  ensureDirectory(ctx.files, dir);
  dlg.initialDir = dir;
  dlg.defaultExt = "CSV";
  // No dialog is shown: the target is fixed in the transfer folder, and the copy is opened only
  // when copying succeeded.
  const std::string target = dir + "\\" + spreadsheetTargetName(input);
  if (copyOrTell(ctx, input, target)) ctx.shell.open(target, platform::ShowMode::Normal);
}

}  // namespace

bool whattodo(const std::string& firstArgument, ReportProfile& profile, DispatchContext& ctx) {
  profile.inputPath = firstArgument;
  // inputPath is set before dispatch, so every branch, and the viewer when true is returned, works
  // on the same path.
  const std::string& input = profile.inputPath;
  switch (dispatchKindOf(input)) {
    case DispatchKind::Transfer: transferBranch(input, ctx); return false;
    case DispatchKind::Qlik: qlikBranch(input, ctx); return false;
    case DispatchKind::DirectPrint: ctx.host.directPrint(input); return false;
    case DispatchKind::Spreadsheet: spreadsheetBranch(input, ctx); return false;
    case DispatchKind::Labels: ctx.host.printLabels(input); return false;
    case DispatchKind::PdfPrint: ctx.host.printPdf(input); return false;
    case DispatchKind::Conference: ctx.host.saveConference(input); return false;
    case DispatchKind::Viewer: return true;
  }
  return false;
}

}  // namespace orv
