// The keys of ravizo.ini and how their values read. Each call goes to the
// file: printer names are never held in memory, so a print uses the name
// stored at that moment.
#pragma once

#include <string>
#include <string_view>

#include "platform/settings.h"

namespace orv {

inline constexpr const char* kSettingsFileName = "ravizo.ini";
inline constexpr const char* kSettingsSection = "default";

inline constexpr const char* kKeyMatrixPrinter = "matricial";
inline constexpr const char* kKeyGraphicPrinter = "grafica";
inline constexpr const char* kKeyLabelPrinter = "codbarra";
inline constexpr const char* kKeyUseLogo = "uselogo";
inline constexpr const char* kKeyLx300 = "lx300";

inline constexpr bool kUseLogoDefault = true;
inline constexpr bool kLx300Default = false;

/// A whole number other than 0 is yes, 0 is no; anything else (missing,
/// empty, not a number) gives `defaultValue`.
bool parseYesNo(std::string_view value, bool defaultValue);

/// A key of the section "default"; empty when missing.
std::string readSetting(platform::Settings& settings, const char* key);
void writeSetting(platform::Settings& settings, const char* key, const std::string& value);

bool readYesNo(platform::Settings& settings, const char* key, bool defaultValue);
/// Written as "1" or "0".
void writeYesNo(platform::Settings& settings, const char* key, bool value);

}  // namespace orv
