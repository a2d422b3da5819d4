// Win32 because the logo step runs in the viewer window: its downloader,
// clock and message boxes, and the preview Image3 of the configuration panel.
#include "win32/frm_edit.h"

#include "core/base/text.h"
#include "core/documents/logo.h"
#include "win32/url_downloader.h"

namespace orv::win {

void TfrmEdit::readLogoFromCookies(bool force) {
  UrlDownloader downloader;
  WinClock clock;
  LogoContext ctx{files, downloader, clock, ui, std::string(directoryPart(exePath())), webServerAddress()};
  ::orv::readLogoFromCookies(force, profile, ctx);
  panelControls_.showLogo(profile.logoAvailable ? profile.logoPath : std::string());
}

void TfrmEdit::BitBtn2Click() { readLogoFromCookies(true); }

}  // namespace orv::win
