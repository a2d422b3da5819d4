// The help command: the report names its help page with an id in its first
// lines; the page lives on the web system's server.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"
#include "platform/ui.h"

namespace orv {

/// The server address when the settings name none (or none that is usable).
inline constexpr const char* kDefaultServerAddress = "http://servidor.orv.local";

inline constexpr const char* kHelpNotFoundMessage =
    "N\xE3o foi poss\xEDvel encontrar o arquivo de ajuda relacionado a este relat\xF3rio.";

/// The server address to use from the settings value ("servidor" in section
/// "default" of ravizo.ini; empty when missing): the value without trailing
/// "/" when it is an "http://" or "https://" address with a host, else the
/// built-in default. Keeps the shell's "open" on a web address whatever the file holds.
std::string helpServerAddress(std::string_view settingsValue);

/// The help id: the first four lines of the report text (fewer when shorter),
/// each followed by CR LF, are searched for "orv0", then "orv1", then "orv2"
/// (exact case, first occurrence); the id is the 7 bytes from there (fewer at
/// the very end), "orv0365" becoming "orv0365r". Nothing when none is found.
std::optional<std::string> helpId(const std::vector<std::string_view>& reportText);

/// Percent-encodes every byte but the ASCII letters, digits and "-" "." "_" "~".
std::string urlEncode(std::string_view bytes);

/// server + "/bin/ajuda?id=" + the id URL-encoded + ".htm".
std::string helpAddress(std::string_view server, std::string_view id);

/// The help command up to the shell: without an id shows the error box
/// (caption "orvPC", owned by the viewer window) and returns false; otherwise
/// opens the help address without activating the browser and returns true, and
/// the window then starts its 500 ms timer to come back to the front. The
/// shell's result is not looked at.
bool showReportHelp(const std::vector<std::string_view>& reportText, std::string_view server, platform::Ui& ui,
                    platform::Shell& shell);

}  // namespace orv
