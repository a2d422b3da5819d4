/*
 * Runs the PDF export. The report is copied into the transfer folder under a cleaned name and a
 * stale PDF of that name is deleted. A ReportPdfJob is then built with the text size and logo path
 * and converted while the view is busy, and the result is opened. CopyRemoval and BusyState tie
 * the copy's deletion and the busy state to scope, so both are undone when something throws too.
 */
#include "core/pdf/pdf_export.h"

#include <ctime>

#include "core/base/errors.h"
#include "core/base/names.h"
#include "core/base/text.h"
#include "core/base/texts.h"
#include "core/pdf/report_to_pdf.h"

namespace orv::pdf {

namespace {

// Removes the report copy when the command ends, however it ends.
class CopyRemoval {
 public:
  CopyRemoval(platform::Files& files, std::string path) : files_(files), path_(std::move(path)) {}
  ~CopyRemoval() { files_.deleteFile(path_); }
  CopyRemoval(const CopyRemoval&) = delete;
  CopyRemoval& operator=(const CopyRemoval&) = delete;

 private:
  platform::Files& files_;
  std::string path_;
};

}  // namespace

PdfDateTime PdfExportContext::localPdfDateTime() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
#ifdef _WIN32
  localtime_s(&t, &now);
#else
  localtime_r(&now, &t);
#endif
  // std::tm counts years from 1900 and months from 0.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::string pdfBaseName(std::string_view inputPath) {
  std::string s = asciiLower(fileNamePart(inputPath));
  // Each removal retrims: "Rel csv.orvweb" becomes "rel .orvweb", then "rel ", and the trim leaves
  // "rel".
  auto removeAll = [&s](std::string_view what) { s = std::string(trimControls(replaceAll(s, what, ""))); };
  removeAll("csv");
  removeAll(".orvweb");
  // Only single digits: "[10]" is kept.
  for (char d = '1'; d <= '9'; ++d) {
    const char token[] = {'[', d, ']', '\0'};
    removeAll(token);
  }
  return s;
}

int pdfTextSizeFor(const ReportProfile& profile) {
  int size = 7;
  // Checked in this order so that DC4's 5 overrides the 6 of DC1 or DC3.
  if (profile.flagDC1) size = 6;
  if (profile.flagDC3) size = 6;
  if (profile.flagDC4) size = 5;
  return size;
}

std::string pdfLogoName(std::string_view logoPath) {
  std::string_view name = fileNamePart(logoPath);
  // Names of four characters or fewer give an empty name; "Logo.bmp" gives "Logo".
  return std::string(name.substr(0, name.size() > 4 ? name.size() - 4 : 0));
}

std::string pdfImagePath(std::string_view programDir, std::string_view logoName, bool showLogo) {
  // The logo cache keeps the name's case from the report's tags; Windows
  // finds the file whatever the case we ask for.
  std::string path = std::string(programDir) + "images\\boleto\\";
  path += showLogo ? asciiLower(logoName) + ".jpg" : std::string("temp.jpg");
  return path;
}

void exportPdf(const ReportProfile& profile, bool chkLogo, const std::vector<std::string_view>& mmo,
               PdfExportContext& ctx) {
  const std::string dir = transferDir(ctx.exePath);
  if (!ctx.files.directoryExists(dir)) ctx.files.createDirectory(dir);

  const std::string txtPath = dir + "\\" + pdfBaseName(profile.inputPath) + ".txt";
  const bool copied = ctx.files.copyFile(profile.inputPath, txtPath);
  // Declared before the throw below, so the copy is removed on that way out too.
  CopyRemoval removal(ctx.files, txtPath);
  // Without the copy the conversion could only fail on a file the user
  // never heard of: say what really went wrong.
  if (!copied) throw OrvError(copyFailedMessage(txtPath));

  const std::string pdfPath = pdfTargetPath(txtPath);
  if (ctx.files.fileExists(pdfPath)) ctx.files.deleteFile(pdfPath);

  ReportPdfJob job;
  job.txtPath = txtPath;
  job.pdfTextSize = pdfTextSizeFor(profile);
  const std::string logoName = pdfLogoName(profile.logoPath);
  {
    BusyState busy(ctx.view);
    // A logo is shown only when the cache holds it and the setting allows it.
    job.showLogo = profile.logoAvailable && chkLogo;
    job.imagePath = pdfImagePath(directoryPart(ctx.exePath), logoName, job.showLogo);
    job.lines = &mmo;
    job.created = ctx.localTime();
    reportToPdf(job, ctx.pdfFiles, ctx.ui, ctx.view, ctx.clock);
  }
  ctx.shell.open(pdfPath, platform::ShowMode::Normal);
}

}  // namespace orv::pdf
