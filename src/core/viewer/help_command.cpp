/*
 * Builds a help page address from the report's first lines and the configured server, then hands
 * it to the shell. helpServerAddress settles the server, helpId finds the id, and urlEncode and
 * helpAddress join the two into the address. showReportHelp runs these in order and shows an error
 * box instead when no id turns up.
 */
#include "core/viewer/help_command.h"

#include "core/base/text.h"
#include "core/base/texts.h"

namespace orv {

std::string helpServerAddress(std::string_view value) {
  std::string_view v = trimControls(value);
  while (!v.empty() && v.back() == '/') v.remove_suffix(1);
  for (std::string_view scheme : {"http://", "https://"}) {
    // The scheme matches in any case, but the returned address keeps the case the settings value
    // had.
    if (asciiLower(v.substr(0, scheme.size())) != scheme) continue;
    std::string_view rest = v.substr(scheme.size());
    // Printable ASCII only: no blanks, quotes or control bytes that would change what the shell runs.
    bool ok = !rest.empty();
    for (char ch : rest) {
      auto c = static_cast<unsigned char>(ch);
      if (c <= 0x20 || c >= 0x7F || c == '"') ok = false;
    }
    if (ok) return std::string(v);
  }
  return kDefaultServerAddress;
}

std::optional<std::string> helpId(const std::vector<std::string_view>& reportText) {
  std::string head;
  for (size_t i = 0; i < reportText.size() && i < 4; ++i) {
    head += reportText[i];
    head += "\r\n";
  }
  // The keys are tried in this order, so an "orv0" anywhere in the head wins over an earlier
  // "orv1".
  for (const char* key : {"orv0", "orv1", "orv2"}) {
    size_t pos = head.find(key);
    if (pos == std::string::npos) continue;
    // Near the end of the head the id can be shorter than 7 bytes; "xorv1234y" gives "orv1234".
    std::string id = head.substr(pos, 7);
    if (id == "orv0365") id = "orv0365r";
    return id;
  }
  return std::nullopt;
}

std::string urlEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      // The high nibble comes first, then the low one, so a blank (0x20) becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string helpAddress(std::string_view server, std::string_view id) {
  return std::string(server) + "/bin/ajuda?id=" + urlEncode(id) + ".htm";
}

bool showReportHelp(const std::vector<std::string_view>& reportText, std::string_view server, platform::Ui& ui,
                    platform::Shell& shell) {
  auto id = helpId(reportText);
  if (!id) {
    ui.messageBox(kHelpNotFoundMessage, kViewerCaption, platform::MsgIcon::Error, platform::MsgButtons::Ok,
                  platform::MsgOwner::MainWindow);
    return false;
  }
  shell.open(helpAddress(server, *id), platform::ShowMode::NoActivate);
  return true;
}

}  // namespace orv
