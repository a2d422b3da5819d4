/*
 * Runs registration against an in-memory registry that keeps the key tree in a sorted map, so the
 * whole registry can be compared as one ordered list of values. The tests check the keys and
 * working folders written, and the order of the plan's steps. They check that a second run ends in
 * the same state while removing per-user choices and stale keys. They also check how failures to
 * write, open or delete keys stop or let a run continue.
 */
#include "core/app/registration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/fakes.h"

namespace orv {
namespace {

using platform::RegistryRoot;

// A registry in memory; "HKCR\path" and "HKCU\path" name its keys.
class FakeRegistry : public platform::Registry {
 public:
  // Maps a full key path to its values; a key with no values is still present, and presence is all
  // keyExists looks at.
  std::map<std::string, std::map<std::string, std::string>> keys;
  std::set<std::string> unopenable;     ///< keys that cannot be opened or created
  std::set<std::string> undeletable;    ///< keys whose deletion fails
  std::set<std::string> refusedValues;  ///< value names whose writes fail

  static std::string full(RegistryRoot root, const std::string& path) {
    return (root == RegistryRoot::ClassesRoot ? "HKCR\\" : "HKCU\\") + path;
  }

  bool keyExists(RegistryRoot root, const std::string& path) override { return keys.count(full(root, path)) > 0; }

  bool deleteKeyTree(RegistryRoot root, const std::string& path) override {
    std::string key = full(root, path);
    if (undeletable.count(key)) return false;
    // Only the key itself and paths below it (the key followed by a separator) are erased, so
    // deleting .orvweb leaves a sibling such as .orvwebx. An absent key still counts as deleted.
    for (auto it = keys.begin(); it != keys.end();)
      it = (it->first == key || it->first.starts_with(key + "\\")) ? keys.erase(it) : std::next(it);
    return true;
  }

  std::unique_ptr<platform::RegistryKey> openKey(RegistryRoot root, const std::string& path, bool create) override {
    std::string key = full(root, path);
    // Without create, only an existing key opens; a key marked unopenable fails either way.
    if (unopenable.count(key) || (!create && !keys.count(key))) return nullptr;
    // Each separator after the five-character root prefix marks a parent to create:
    // HKCR\Folder\shell\Orv adds HKCR\Folder and HKCR\Folder\shell before itself. The bare root is
    // never added.
    for (size_t p = key.find('\\', 5); p != std::string::npos; p = key.find('\\', p + 1)) keys[key.substr(0, p)];
    keys[key];
    return std::make_unique<Key>(*this, key);
  }

  /// Adds the key "HKxx\\path" with its parents and sets one value.
  void put(const std::string& key, const std::string& name, const std::string& value) {
    for (size_t p = key.find('\\', 5); p != std::string::npos; p = key.find('\\', p + 1)) keys[key.substr(0, p)];
    keys[key][name] = value;
  }

  /// Every value as "key | name = value", in key order.
  std::vector<std::string> values() const {
    std::vector<std::string> out;
    for (const auto& [key, vals] : keys)
      for (const auto& [name, value] : vals) out.push_back(key + " | " + (name.empty() ? "@" : name) + " = " + value);
    return out;
  }

 private:
  class Key : public platform::RegistryKey {
   public:
    Key(FakeRegistry& r, std::string path) : r_(r), path_(std::move(path)) {}
    bool writeString(const std::string& name, const std::string& value) override {
      // A refused value name fails under every key, not just one.
      if (r_.refusedValues.count(name)) return false;
      r_.keys[path_][name] = value;
      return true;
    }

   private:
    FakeRegistry& r_;
    std::string path_;
  };
};

class Registration : public ::testing::Test {
 protected:
  FakeRegistry registry;
  test::MemoryFiles files;
};

// Listed in the map's byte order, which is why the dot extensions come first, then Folder, then
// the ProgIds, with orvConf before orvNfe before orvkml.
const std::vector<std::string> kRegistered = {
    "HKCR\\.orvconf | @ = orvConf",
    "HKCR\\.orvkml | @ = orvkml",
    "HKCR\\.orvnfe | @ = orvNfe",
    "HKCR\\.orvweb | @ = ravIzo",
    "HKCR\\.vuzuzaz | @ = vuzUzaz",
    "HKCR\\Folder\\shell\\Orv | @ = Orv - Compactar arquivos desta pasta",
    "HKCR\\Folder\\shell\\Orv\\command | @ = \"C:\\Prog\\vuzuzaz.exe\" \"%L\"",
    "HKCR\\orvConf | @ = Arquivo de confer\xEAncia Orv",
    "HKCR\\orvConf\\Shell\\Open\\Command | @ = \"C:\\Prog\\orvpc.exe\" \"%L\"",
    "HKCR\\orvNfe | @ = Arquivos de impress\xE3o de NFe diversas",
    "HKCR\\orvNfe\\Shell\\Open\\Command | @ = \"C:\\Prog\\orvPrintDANFE.exe\" \"%L\"",
    "HKCR\\orvkml | @ = Arquivos de rotas Orv",
    "HKCR\\orvkml\\Shell\\Open\\Command | @ = \"C:\\Prog\\Mapvel.exe\" \"%L\"",
    "HKCR\\ravIzo | @ = Arquivos de relat\xF3rios Orv",
    "HKCR\\ravIzo\\Shell\\Open\\Command | @ = \"C:\\Prog\\orvpc.exe\" \"%L\"",
    "HKCR\\vuzUzaz | @ = Compactador de arquivos Orv",
    "HKCR\\vuzUzaz | URL Protocol = ",
    "HKCR\\vuzUzaz\\Shell\\Open\\Command | @ = \"C:\\Prog\\vuzuzaz.exe\" \"%L\"",
};

TEST_F(Registration, RegistersTheTypesTheFolderCommandAndTheWorkingFolders) {
  runRegistration("C:\\Prog", registry, files);

  EXPECT_EQ(registry.values(), kRegistered);
  // The working folders are logged on c: in lower case, in creation order.
  EXPECT_EQ(files.log, (std::vector<std::string>{"mkdir c:\\orvtra", "mkdir c:\\orvtra\\arquivos",
                                                 "mkdir c:\\orvtra\\compactados"}));
}

TEST_F(Registration, TypesComeInTheirOrderEachAfterThePerUserChoicesAreRemoved) {
  std::vector<std::string> order;
  // Only OpenKey steps on a dot-extension path, and CurrentUser deletions ending in
  // FileExts\.orvweb, are kept. The expected list has one such deletion before each of the five
  // extension keys.
  for (const RegistrationStep& s : registrationPlan("D:\\X")) {
    if (s.kind == RegistrationStep::Kind::OpenKey && s.path.starts_with(".")) order.push_back(s.path);
    if (s.kind == RegistrationStep::Kind::DeleteKey && s.root == RegistryRoot::CurrentUser &&
        s.path.ends_with("FileExts\\.orvweb"))
      order.push_back("choices");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"choices", ".orvweb", "choices", ".orvconf", "choices", ".vuzuzaz",
                                             "choices", ".orvkml", "choices", ".orvnfe"}));
}

TEST_F(Registration, TwiceGivesTheSameKeysAndRemovesChoicesMadeInBetween) {
  runRegistration("C:\\Prog", registry, files);
  const std::string choices = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";
  // The choices for .orvweb and .orvscan, a ShellNew subkey under .orvweb and a ravIzo_auto_file
  // ProgId are all expected to vanish; only the .pdf choice is expected to survive.
  registry.put(choices + ".orvweb\\UserChoice", "ProgId", "Applications\\editor.exe");
  registry.put(choices + ".orvscan\\OpenWithList", "a", "x.exe");
  registry.put(choices + ".pdf\\UserChoice", "ProgId", "kept");
  registry.put("HKCR\\.orvweb\\ShellNew", "NullFile", "");
  registry.put("HKCR\\ravIzo_auto_file\\shell\\open\\command", "", "editor.exe %1");
  files.log.clear();

  runRegistration("C:\\Prog", registry, files);

  std::vector<std::string> expected = kRegistered;
  expected.push_back(
      "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.pdf\\UserChoice | "
      "ProgId = kept");
  // The appended .pdf entry is sorted in to match the map order that values() returns.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(registry.values(), expected);
  EXPECT_FALSE(registry.keyExists(RegistryRoot::CurrentUser,
                                  "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.orvweb"));
  EXPECT_FALSE(registry.keyExists(RegistryRoot::ClassesRoot, "ravIzo_auto_file"));
  EXPECT_TRUE(files.log.empty()) << "existing folders are left alone";
}

TEST_F(Registration, AValueThatCannotBeWrittenStopsTheRunNamingIt) {
  struct Case {
    const char* name;
    void (*arrange)(FakeRegistry&);
    const char* message;
    bool orvkmlRegistered;
  } cases[] = {
      {"refused value", [](FakeRegistry& r) { r.refusedValues.insert("URL Protocol"); },
       "Failed to set data for 'URL Protocol'", false},
      {"key that cannot be created", [](FakeRegistry& r) { r.unopenable.insert("HKCR\\.orvweb"); },
       "Failed to set data for ''", false},
      {"key that cannot be deleted is passed over",
       [](FakeRegistry& r) {
         // The old subkey makes the folder command key non-empty, and that key refuses deletion;
         // the run must still finish and register .orvkml.
         r.put("HKCR\\Folder\\shell\\Orv\\old", "x", "y");
         r.undeletable.insert("HKCR\\Folder\\shell\\Orv");
       },
       nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRegistry r;
    test::MemoryFiles f;
    c.arrange(r);
    // A case with a message must throw exactly that OrvError text. Either way, whether .orvkml
    // (fourth of the five extensions in the plan) got registered shows where a failing run
    // stopped.
    if (c.message) {
      try {
        runRegistration("C:\\Prog", r, f);
        ADD_FAILURE() << "no error";
      } catch (const OrvError& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    } else {
      EXPECT_NO_THROW(runRegistration("C:\\Prog", r, f));
    }
    EXPECT_EQ(r.keyExists(RegistryRoot::ClassesRoot, ".orvkml"), c.orvkmlRegistered);
  }
}

}  // namespace
}  // namespace orv
