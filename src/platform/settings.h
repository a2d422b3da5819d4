// The INI settings file. Keys are found without regard to case; a missing
// file, section or key reads as the default. Texts are Windows-1252 bytes.
#pragma once

#include <string>

namespace orv::platform {

class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::string readString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) = 0;
  /// Throws OrvError "Unable to write to <file path>" when the system refuses.
  virtual void writeString(const std::string& section, const std::string& key, const std::string& value) = 0;
};

}  // namespace orv::platform
