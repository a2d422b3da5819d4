#include "win32/registry_win.h"

#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // RegDeleteTreeW
#endif
#include <windows.h>

#include <stdexcept>
#include <string_view>

#include "core/app/registration.h"
#include "platform/files.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {

// The key paths are relative; a leading "\" as the old paths had is tolerated.
std::wstring keyPath(const std::string& path) {
  std::string_view p = path;
  while (!p.empty() && p.front() == '\\') p.remove_prefix(1);
  return widen(p);
}

HKEY rootKey(platform::RegistryRoot root) {
  return root == platform::RegistryRoot::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER;
}

class KeyHandle {
 public:
  KeyHandle() = default;
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
  ~KeyHandle() {
    if (h_) RegCloseKey(h_);
  }
  HKEY* out() { return &h_; }
  HKEY get() const { return h_; }

 private:
  HKEY h_ = nullptr;
};

class Win32RegistryKey final : public platform::RegistryKey {
 public:
  KeyHandle key;

  bool writeString(const std::string& name, const std::string& value) override {
    std::wstring n = widen(name), v = widen(value);
    auto bytes = static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), name.empty() ? nullptr : n.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(v.c_str()), bytes) == ERROR_SUCCESS;
  }
};

// The registration run needs only the folder steps of the file system.
class RegistrationFolders final : public platform::Files {
 public:
  bool fileExists(const std::string& path) override {
    DWORD a = GetFileAttributesW(widen(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
  }
  bool directoryExists(const std::string& path) override {
    DWORD a = GetFileAttributesW(widen(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
  }
  bool createDirectory(const std::string& path) override {
    return CreateDirectoryW(widen(path).c_str(), nullptr) || directoryExists(path);
  }
  std::shared_ptr<const std::string> readAll(const std::string&) override { throw notForRegistration(); }
  bool copyFile(const std::string&, const std::string&) override { throw notForRegistration(); }
  bool deleteFile(const std::string&) override { throw notForRegistration(); }
  void writeAll(const std::string&, const std::string&) override { throw notForRegistration(); }

 private:
  static std::logic_error notForRegistration() { return std::logic_error("not used by the registration run"); }
};

}  // namespace

bool Win32Registry::keyExists(platform::RegistryRoot root, const std::string& path) {
  KeyHandle key;
  return RegOpenKeyExW(rootKey(root), keyPath(path).c_str(), 0, KEY_READ, key.out()) == ERROR_SUCCESS;
}

bool Win32Registry::deleteKeyTree(platform::RegistryRoot root, const std::string& path) {
  std::wstring p = keyPath(path);
  if (p.empty()) return false;  // never the whole root
  // With a subkey name RegDeleteTreeW removes that key too, not only its contents.
  return RegDeleteTreeW(rootKey(root), p.c_str()) == ERROR_SUCCESS;
}

std::unique_ptr<platform::RegistryKey> Win32Registry::openKey(platform::RegistryRoot root, const std::string& path,
                                                              bool create) {
  auto key = std::make_unique<Win32RegistryKey>();
  std::wstring p = keyPath(path);
  LONG rc = create ? RegCreateKeyExW(rootKey(root), p.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_READ | KEY_WRITE, nullptr, key->key.out(), nullptr)
                   : RegOpenKeyExW(rootKey(root), p.c_str(), 0, KEY_READ | KEY_WRITE, key->key.out());
  if (rc != ERROR_SUCCESS) return nullptr;
  return key;
}

void RegisterShell(const std::string& installDir) {
  Win32Registry registry;
  RegistrationFolders folders;
  runRegistration(installDir, registry, folders);
}

}  // namespace orv::win
