// The company logo: fetched once from the web system's server as a JPEG,
// kept beside the exe in "images\boleto\" with its bitmap for graphic
// printing, and published in the report profile (logoPath, logoAvailable).
//
// Wiring in the Win32 layer: TfrmEdit passes its Files and Ui, a Downloader
// on URLDownloadToFileW and the system clock, calls readLogoFromCookies after
// the tags of the report given at start are set (force false) and from
// "Atualizar logotipo ..." (force true), and then shows logoPath, or the
// "Imagem não disponível" picture, in Image3.
#pragma once

#include <string>
#include <string_view>

#include "core/base/report_profile.h"
#include "platform/clock.h"
#include "platform/downloader.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace orv {

inline constexpr const char* kLogoRefreshFailedMessage = "N\xE3o foi poss\xEDvel atualizar o logotipo.";
inline constexpr const char* kLogoNotAvailableText = "Imagem n\xE3o dispon\xEDvel";

struct LogoFiles {
  std::string folder;    ///< <programDir>images\boleto\ (with its separator)
  std::string jpeg;      ///< folder + fileTag + companyTag + ".jpg", tags as held
  std::string bitmap;    ///< the same with ".bmp"
  std::string download;  ///< where a download lands before it is checked
};

/// `programDir` is the exe's folder with its trailing separator.
LogoFiles logoFiles(std::string_view programDir, std::string_view fileTag, std::string_view companyTag);

/// "/images/logo/" + fileTag trimmed and ASCII-lower-cased + companyTag
/// trimmed + ".jpg?dummy=" + the time as hhnnss; the time keeps each
/// request's address apart from the last.
std::string logoAddressPath(std::string_view fileTag, std::string_view companyTag, const platform::LocalTime& t);

/// The server's address (a trailing "/" dropped) followed by logoAddressPath.
std::string logoAddress(std::string_view server, std::string_view fileTag, std::string_view companyTag,
                        const platform::LocalTime& t);

struct LogoContext {
  platform::Files& files;
  platform::Downloader& downloader;
  platform::Clock& clock;
  platform::Ui& ui;
  std::string programDir;  ///< the exe's folder with its trailing separator
  std::string server;      ///< the web system's address ("servidor")
};

/// How the step ended, for the window and the tests.
enum class LogoOutcome {
  FromCache,      ///< both cached files were there; no network access
  Downloaded,     ///< a new logo was fetched, checked and cached
  NotAvailable,   ///< nothing cached and the download failed: no logo, no message
  RefreshFailed,  ///< a forced download failed: the user was told, the cache is as it was
};

/// `readLogoFromCookies(force)`. Without force, a cache holding both the JPEG
/// and the bitmap is used as it is. Otherwise the logo is downloaded into
/// `download`, and only a file that decodes as a JPEG replaces the cached JPEG
/// and bitmap; anything else (no connection, an HTTP error page, a file cut
/// short, a cache that cannot be written) leaves the cache untouched. A forced
/// download that fails is reported with kLogoRefreshFailedMessage. The cache
/// folder is created when missing. Sets `logoPath` to the bitmap and
/// `logoAvailable` to whether the bitmap and the JPEG both exist.
LogoOutcome readLogoFromCookies(bool force, ReportProfile& profile, LogoContext& ctx);

}  // namespace orv
