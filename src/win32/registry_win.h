// Win32: the shell registration lives in the system's registry, and the
// registration run creates its folders with the file-system calls.
#pragma once

#include <memory>
#include <string>

#include "platform/registry.h"

namespace orv::win {

/// The registry port over the wide registry API; names, paths and values are
/// converted from Windows-1252.
class Win32Registry final : public platform::Registry {
 public:
  bool keyExists(platform::RegistryRoot root, const std::string& path) override;
  bool deleteKeyTree(platform::RegistryRoot root, const std::string& path) override;
  std::unique_ptr<platform::RegistryKey> openKey(platform::RegistryRoot root, const std::string& path,
                                                 bool create) override;
};

/// The registration run for "orvpc reg D": `runRegistration` with the system's
/// registry and folders. Throws OrvError "Failed to set data for '%s'" when a
/// value cannot be written; WinMain shows it and the program ends.
void RegisterShell(const std::string& installDir);

}  // namespace orv::win
