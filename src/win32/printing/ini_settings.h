// The settings file through the system's private-profile functions, which
// own the file's format; the program never rewrites it by hand.
#pragma once

#include <windows.h>

#include <string>

#include "platform/settings.h"

namespace orv::win {

class IniSettings : public platform::Settings {
 public:
  explicit IniSettings(std::wstring path) : path_(std::move(path)) {}
  /// ravizo.ini in the folder of the running executable.
  static IniSettings besideExecutable();

  std::string readString(const std::string& section, const std::string& key, const std::string& defaultValue) override;
  void writeString(const std::string& section, const std::string& key, const std::string& value) override;

 private:
  std::wstring path_;
};

}  // namespace orv::win
