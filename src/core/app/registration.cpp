/*
 * Builds the registration as a flat list of steps, then applies it through the registry and file
 * abstractions. PlanBuilder records deletes, key opens, value writes and folder creations in
 * order, remembering the last opened key so each write carries its path. applyRegistration replays
 * the list, holding one open key at a time so every write lands in the key opened most recently.
 * Building the plan has no side effects; only applyRegistration changes anything.
 */
#include "core/app/registration.h"

#include <memory>

namespace orv {

namespace {

using platform::RegistryRoot;
using Kind = RegistrationStep::Kind;

// One registered type: the extension key's default value names typeName, whose default value is
// the description and whose open command runs program from the install directory.
struct FileType {
  const char* extension;
  const char* typeName;
  const char* description;
  const char* program;
};

constexpr FileType kFileTypes[] = {
    {".orvweb", "ravIzo", "Arquivos de relat\xF3rios Orv", "\\orvpc.exe"},
    {".orvconf", "orvConf", "Arquivo de confer\xEAncia Orv", "\\orvpc.exe"},
    {".vuzuzaz", "vuzUzaz", "Compactador de arquivos Orv", "\\vuzuzaz.exe"},
    {".orvkml", "orvkml", "Arquivos de rotas Orv", "\\Mapvel.exe"},
    {".orvnfe", "orvNfe", "Arquivos de impress\xE3o de NFe diversas", "\\orvPrintDANFE.exe"},
};

// Open-with choices made in the shell override the registered programs.
constexpr const char* kPerUserChoices[] = {
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.orvweb",
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.orvfat",
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.orvscan",
};

constexpr const char* kWorkingFolders[] = {"c:\\orvtra", "c:\\orvtra\\arquivos", "c:\\orvtra\\compactados"};

class PlanBuilder {
 public:
  std::vector<RegistrationStep> steps;

  // The root varies only for deletes; key opens and writes always go to the classes root.
  void deleteKey(RegistryRoot root, std::string path) {
    steps.push_back({Kind::DeleteKey, root, std::move(path), {}, {}});
  }
  void openKey(std::string path) {
    steps.push_back({Kind::OpenKey, RegistryRoot::ClassesRoot, path, {}, {}});
    // Later write calls go to this key until the next openKey.
    current_ = std::move(path);
  }
  void write(std::string name, std::string value) {
    steps.push_back({Kind::WriteValue, RegistryRoot::ClassesRoot, current_, std::move(name), std::move(value)});
  }
  void createDirectory(std::string path) { steps.push_back({Kind::CreateDirectory, {}, std::move(path), {}, {}}); }

  // RegisterFileType
  void fileType(const FileType& t, const std::string& command) {
    // The per-user choice keys are removed again for each file type, so these deletes appear five
    // times in the plan.
    for (const char* key : kPerUserChoices) deleteKey(RegistryRoot::CurrentUser, key);
    std::string typeName = t.typeName;
    deleteKey(RegistryRoot::ClassesRoot, t.extension);
    openKey(t.extension);
    write("", typeName);
    // A leftover "<type>_auto_file" class is removed before the type's own key is written.
    deleteKey(RegistryRoot::ClassesRoot, typeName + "_auto_file");
    openKey(typeName);
    write("", t.description);
    // Makes the type usable as the scheme of web addresses handed to its tool.
    if (typeName == "vuzUzaz") write("URL Protocol", "");
    openKey(typeName + "\\Shell\\Open\\Command");
    write("", command);
  }

 private:
  std::string current_;
};

}  // namespace

std::string openCommand(std::string_view installDir, std::string_view program) {
  std::string c = "\"";
  // Example: installDir C:\Orv and program \orvpc.exe give "C:\Orv\orvpc.exe" "%L", both parts in
  // double quotes.
  c.append(installDir).append(program).append("\" \"%L\"");
  return c;
}

std::vector<RegistrationStep> registrationPlan(std::string_view installDir) {
  PlanBuilder plan;
  for (const FileType& t : kFileTypes) plan.fileType(t, openCommand(installDir, t.program));
  for (const char* folder : kWorkingFolders) plan.createDirectory(folder);
  // The folder command key is deleted first, so it and its subkeys are written anew.
  plan.deleteKey(RegistryRoot::ClassesRoot, "Folder\\shell\\Orv");
  plan.openKey("Folder\\shell\\Orv");
  plan.write("", "Orv - Compactar arquivos desta pasta");
  plan.openKey("Folder\\shell\\Orv\\command");
  plan.write("", openCommand(installDir, "\\vuzuzaz.exe"));
  return plan.steps;
}

OrvError failedToSetData(const std::string& valueName) {
  return OrvError("Failed to set data for '" + valueName + "'");
}

void applyRegistration(const std::vector<RegistrationStep>& plan, platform::Registry& registry,
                       platform::Files& files) {
  // Each OpenKey replaces this pointer and releases the previous key; a WriteValue before any
  // OpenKey finds it null and throws.
  std::unique_ptr<platform::RegistryKey> key;
  for (const RegistrationStep& step : plan) {
    switch (step.kind) {
      case Kind::DeleteKey:
        // Testing for the key first keeps a missing key from reaching deleteKeyTree.
        if (registry.keyExists(step.root, step.path)) registry.deleteKeyTree(step.root, step.path);
        break;
      case Kind::OpenKey:
        // A key that cannot be opened shows up as the failing write into it.
        key = registry.openKey(step.root, step.path, true);
        break;
      case Kind::WriteValue:
        if (!key || !key->writeString(step.valueName, step.value)) throw failedToSetData(step.valueName);
        break;
      case Kind::CreateDirectory:
        if (!files.directoryExists(step.path)) files.createDirectory(step.path);
        break;
    }
  }
}

void runRegistration(std::string_view installDir, platform::Registry& registry, platform::Files& files) {
  applyRegistration(registrationPlan(installDir), registry, files);
}

}  // namespace orv
