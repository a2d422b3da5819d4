// The Windows registry as the registration run needs it. Key paths are
// relative to the root, components separated by "\"; names and values are
// Windows-1252 bytes; the default value has the empty name.
#pragma once

#include <memory>
#include <string>

namespace orv::platform {

enum class RegistryRoot { ClassesRoot, CurrentUser };

/// An open key; closed when destroyed.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  /// Writes a string value; false when the system refused it.
  virtual bool writeString(const std::string& name, const std::string& value) = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  virtual bool keyExists(RegistryRoot root, const std::string& path) = 0;
  /// Deletes the key with all its subkeys; false when it could not.
  virtual bool deleteKeyTree(RegistryRoot root, const std::string& path) = 0;
  /// Opens the key, creating it (and missing parents) when `create` is set;
  /// null when it cannot be opened.
  virtual std::unique_ptr<RegistryKey> openKey(RegistryRoot root, const std::string& path, bool create) = 0;
};

}  // namespace orv::platform
