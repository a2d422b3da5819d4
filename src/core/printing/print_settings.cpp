/*
 * Reads and writes keys of the section "default" through the settings port and turns stored text
 * into yes or no.
 */
#include "core/printing/print_settings.h"

#include <charconv>

namespace orv {

bool parseYesNo(std::string_view value, bool defaultValue) {
  // The private-profile functions already trim the value; a leading "+" is
  // still a whole number.
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  // Only one "+" is dropped, so "++1" and a lone "+" give the default; from_chars takes a minus
  // sign, so "-1" reads as yes, and "1x" or a value beyond int gives the default.
  if (value.empty() || value.front() == '+') return defaultValue;
  int n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size()) return defaultValue;
  return n != 0;
}

std::string readSetting(platform::Settings& settings, const char* key) {
  return settings.readString(kSettingsSection, key, "");
}

void writeSetting(platform::Settings& settings, const char* key, const std::string& value) {
  settings.writeString(kSettingsSection, key, value);
}

bool readYesNo(platform::Settings& settings, const char* key, bool defaultValue) {
  return parseYesNo(settings.readString(kSettingsSection, key, ""), defaultValue);
}

void writeYesNo(platform::Settings& settings, const char* key, bool value) {
  settings.writeString(kSettingsSection, key, value ? "1" : "0");
}

}  // namespace orv
