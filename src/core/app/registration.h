// The registration run ("orvpc reg D"): the web system's file types and the
// folder command registered with the shell, and the local working folders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/errors.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace orv {

struct RegistrationStep {
  enum class Kind {
    DeleteKey,        ///< delete the key with its subkeys when it exists; failures are passed over
    OpenKey,          ///< create or open the key; the following writes go to it
    WriteValue,       ///< write `value` as the string value `valueName` of the key opened last
    CreateDirectory,  ///< create the folder `path` when missing; failures are passed over
  };
  Kind kind;
  platform::RegistryRoot root = platform::RegistryRoot::ClassesRoot;
  std::string path;  ///< key path (for WriteValue, the key opened last) or folder
  std::string valueName;
  std::string value;
  friend bool operator==(const RegistrationStep&, const RegistrationStep&) = default;
};

/// The open command of a registered program: D + `program` in double quotes,
/// a space and "%L" in double quotes.
std::string openCommand(std::string_view installDir, std::string_view program);

/// Every step of the registration for installation directory `installDir`, in
/// order: the five file types (each preceded by the removal of the per-user
/// open-with choices), the three working folders on c:, the folder command.
std::vector<RegistrationStep> registrationPlan(std::string_view installDir);

/// "Failed to set data for '%s'" with the value's name.
OrvError failedToSetData(const std::string& valueName);

/// Applies the steps in order. A value that cannot be written (also because
/// its key could not be opened) stops the run with `failedToSetData`.
void applyRegistration(const std::vector<RegistrationStep>& plan, platform::Registry& registry, platform::Files& files);

/// The registration run that `check` starts for the arguments "reg" D. Shows
/// nothing; an OrvError it throws goes to the top-level error display, after
/// which the program ends.
void runRegistration(std::string_view installDir, platform::Registry& registry, platform::Files& files);

}  // namespace orv
