#include "core/documents/logo.h"

#include <cstdio>
#include <optional>

#include "core/base/errors.h"
#include "core/base/text.h"
#include "core/image/bitmap.h"

namespace orv {

namespace {

std::string twoDigits(int v) {
  char b[4];
  std::snprintf(b, sizeof b, "%02d", v % 100);
  return b;
}

bool ensureFolder(platform::Files& files, std::string_view programDir, const std::string& folder) {
  if (files.directoryExists(folder)) return true;
  files.createDirectory(std::string(programDir) + "images");
  return files.createDirectory(folder);
}

// The bitmap and the JPEG are replaced as a pair: when the second write
// fails the first is put back, so printing and the PDF show the same logo.
void replaceCache(platform::Files& files, const LogoFiles& f, const std::string& jpeg, const std::string& bitmap) {
  std::optional<std::string> oldBitmap;
  if (files.fileExists(f.bitmap)) oldBitmap = *files.readAll(f.bitmap);
  platform::writeWholeFile(files, f.bitmap, bitmap);
  try {
    platform::writeWholeFile(files, f.jpeg, jpeg);
  } catch (const OrvError&) {
    if (oldBitmap)
      platform::writeWholeFile(files, f.bitmap, *oldBitmap);
    else
      files.deleteFile(f.bitmap);
    throw;
  }
}

// True when a checked logo is now in the cache. The download service reports
// success for an HTTP error page too, so only what decodes as a JPEG counts.
bool fetchLogo(const LogoFiles& f, const ReportProfile& profile, LogoContext& ctx) {
  if (!ensureFolder(ctx.files, ctx.programDir, f.folder)) return false;
  ctx.files.deleteFile(f.download);
  const std::string url = logoAddress(ctx.server, profile.fileTag, profile.companyTag, ctx.clock.now());
  bool cached = false;
  if (ctx.downloader.downloadToFile(url, f.download)) {
    try {
      std::shared_ptr<const std::string> jpeg = ctx.files.readAll(f.download);
      const std::string bitmap = image::jpegToBitmap(*jpeg, std::string(fileNamePart(f.jpeg)));
      replaceCache(ctx.files, f, *jpeg, bitmap);
      cached = true;
    } catch (const OrvError&) {
      // Not a logo, or no room for it: the cache stays as it was.
    }
  }
  ctx.files.deleteFile(f.download);
  return cached;
}

}  // namespace

LogoFiles logoFiles(std::string_view programDir, std::string_view fileTag, std::string_view companyTag) {
  LogoFiles f;
  f.folder = std::string(programDir) + "images\\boleto\\";
  const std::string stem = f.folder + std::string(fileTag) + std::string(companyTag);
  f.jpeg = stem + ".jpg";
  f.bitmap = stem + ".bmp";
  f.download = f.jpeg + ".download";
  return f;
}

std::string logoAddressPath(std::string_view fileTag, std::string_view companyTag, const platform::LocalTime& t) {
  return "/images/logo/" + asciiLower(trimControls(fileTag)) + std::string(trimControls(companyTag)) +
         ".jpg?dummy=" + twoDigits(t.hour) + twoDigits(t.minute) + twoDigits(t.second);
}

std::string logoAddress(std::string_view server, std::string_view fileTag, std::string_view companyTag,
                        const platform::LocalTime& t) {
  while (!server.empty() && server.back() == '/') server.remove_suffix(1);
  return std::string(server) + logoAddressPath(fileTag, companyTag, t);
}

LogoOutcome readLogoFromCookies(bool force, ReportProfile& profile, LogoContext& ctx) {
  const LogoFiles f = logoFiles(ctx.programDir, profile.fileTag, profile.companyTag);
  auto cachePresent = [&] { return ctx.files.fileExists(f.bitmap) && ctx.files.fileExists(f.jpeg); };
  LogoOutcome outcome = LogoOutcome::FromCache;
  if (force || !cachePresent()) {
    if (fetchLogo(f, profile, ctx)) {
      outcome = LogoOutcome::Downloaded;
    } else if (force) {
      outcome = LogoOutcome::RefreshFailed;
    } else {
      outcome = LogoOutcome::NotAvailable;
    }
  }
  profile.logoPath = f.bitmap;
  profile.logoAvailable = cachePresent();
  if (outcome == LogoOutcome::RefreshFailed)
    ctx.ui.messageBox(kLogoRefreshFailedMessage, ctx.ui.applicationTitle(), platform::MsgIcon::Warning,
                      platform::MsgButtons::Ok, platform::MsgOwner::MainWindow);
  return outcome;
}

}  // namespace orv
