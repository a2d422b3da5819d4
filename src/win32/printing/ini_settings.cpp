// Win32: GetPrivateProfileStringW/WritePrivateProfileStringW.
#include "win32/printing/ini_settings.h"

#include <vector>

#include "core/base/errors.h"
#include "core/printing/print_settings.h"
#include "win32/win_text.h"

namespace orv::win {

IniSettings IniSettings::besideExecutable() {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    // GetModuleFileNameW returns the buffer size when the path was cut, so only a shorter result
    // is whole. Otherwise the buffer doubles and the call repeats.
    if (n < buf.size()) {
      std::wstring exe(buf.data(), n);
      // Keeps the folder with its trailing separator. With no separator, npos + 1 is 0 and only
      // the settings file name remains.
      std::wstring dir = exe.substr(0, exe.find_last_of(L"\\/") + 1);
      return IniSettings(dir + widen(kSettingsFileName));
    }
    buf.resize(buf.size() * 2);
  }
}

std::string IniSettings::readString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) {
  std::wstring wsection = widen(section), wkey = widen(key), wdefault = widen(defaultValue);
  std::vector<wchar_t> buf(256);
  for (;;) {
    DWORD n = GetPrivateProfileStringW(wsection.c_str(), wkey.c_str(), wdefault.c_str(), buf.data(),
                                       static_cast<DWORD>(buf.size()), path_.c_str());
    // A value that filled the buffer may have been cut: read again with more room.
    if (n + 1 < buf.size() || buf.size() >= (1u << 20)) return narrow(std::wstring_view(buf.data(), n));
    buf.resize(buf.size() * 4);
  }
}

void IniSettings::writeString(const std::string& section, const std::string& key, const std::string& value) {
  if (!WritePrivateProfileStringW(widen(section).c_str(), widen(key).c_str(), widen(value).c_str(), path_.c_str()))
    throw OrvError("Unable to write to " + narrow(path_));
}

}  // namespace orv::win
