/*
 * Implements the registry port on the Win32 wide API: paths lose any leading backslashes and are
 * widened, roots map to HKEY_CLASSES_ROOT or HKEY_CURRENT_USER, and an opened key is wrapped in an
 * object whose writeString stores REG_SZ values. RegisterShell pairs this registry with WinFiles
 * and runs the registration over both.
 */
#include "win32/registry_win.h"

#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // RegDeleteTreeW
#endif
#include <windows.h>

#include <string_view>

#include "core/app/registration.h"
#include "win32/win_files.h"
#include "win32/win_handles.h"
#include "win32/win_text.h"

namespace orv::win {

namespace {

// The key paths are relative; a leading "\" as the old paths had is tolerated.
std::wstring keyPath(const std::string& path) {
  // "\Software\X" becomes "Software\X"; a path of only backslashes becomes empty.
  std::string_view p = path;
  while (!p.empty() && p.front() == '\\') p.remove_prefix(1);
  return widen(p);
}

HKEY rootKey(platform::RegistryRoot root) {
  // Every root other than ClassesRoot means the current user's hive.
  return root == platform::RegistryRoot::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER;
}

class Win32RegistryKey final : public platform::RegistryKey {
 public:
  KeyHandle key;

  bool writeString(const std::string& name, const std::string& value) override {
    std::wstring n = widen(name), v = widen(value);
    // The size is in bytes and counts the terminator: "ab" gives 6.
    auto bytes = static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t));
    // An empty name writes the key's default value.
    return RegSetValueExW(key.get(), name.empty() ? nullptr : n.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(v.c_str()), bytes) == ERROR_SUCCESS;
  }
};

}  // namespace

bool Win32Registry::keyExists(platform::RegistryRoot root, const std::string& path) {
  KeyHandle key;
  // A key counts as existing when it can be opened for reading.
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
  // With create an existing key is opened as it is; without it a missing key fails. On failure the
  // object is freed and null returned.
  LONG rc = create ? RegCreateKeyExW(rootKey(root), p.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_READ | KEY_WRITE, nullptr, key->key.out(), nullptr)
                   : RegOpenKeyExW(rootKey(root), p.c_str(), 0, KEY_READ | KEY_WRITE, key->key.out());
  if (rc != ERROR_SUCCESS) return nullptr;
  return key;
}

void RegisterShell(const std::string& installDir) {
  Win32Registry registry;
  WinFiles files;
  runRegistration(installDir, registry, files);
}

}  // namespace orv::win
