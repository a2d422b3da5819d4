/*
 * Tests how a conference file is put on a removable drive's root. planConferenceCopy works from a
 * folder listing: it picks the target name, a free temporary name and the root files to clear.
 * saveConferenceFile lists the root, copies the source to the temporary name and renames it over
 * the target, and only after that deletes the cleared files. FakeDrives keeps one in-memory drive
 * and logs every port call, so tests check both the final contents and the call order. A failure
 * must leave the contents unchanged and show one message, and a missing drive shows a different
 * message and touches nothing.
 */
#include "core/documents/conference_copy.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "support/fakes.h"

namespace orv {
namespace {

using platform::CopyOutcome;
using platform::FolderEntry;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgOwner;

// Sits in the same entry list as drive E:, so contents() includes it, and the "source gone" case
// can remove it by erasing the first entry.
const std::string kSource = "C:\\Temp\\lista.orvconf";

struct Node {
  std::string bytes;
  // Only listFolder passes the flags on; contents() marks hidden and system files with suffixes,
  // so a flag change counts as a content change.
  bool directory = false, hidden = false, system = false;
  bool undeletable = false;  ///< a read-only file: deleting and replacing it fail
};

// A drive E: (and the source's drive) in memory; entries keep the order the
// listing gives them.
class FakeDrives : public platform::Drives {
 public:
  // A vector, not a map, so listFolder returns entries in insertion order; find returns the first
  // match and erase removes every match.
  std::vector<std::pair<std::string, Node>> entries;
  bool writeProtected = false;     ///< nothing can be created, deleted or renamed
  bool copyBreaksHalfway = false;  ///< the medium goes away in the middle of a copy
  bool renameFails = false;
  // Only listFolder skips these paths; find still sees them, so copyToNewFile reports TargetExists
  // for a name the plan believed free.
  std::set<std::string> unlisted;  ///< there, but missed by the listing (made after it)
  // Each port appends its entry before any check, so refused attempts are logged as well.
  std::vector<std::string> log;

  // Appends at the end without checking for an existing path.
  void add(const std::string& path, Node node = {}) { entries.emplace_back(path, node); }
  /// Everything on the drives: path -> bytes ("<dir>" for folders), flags included.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> m;
    for (const auto& [path, n] : entries)
      m[path] = n.directory ? "<dir>" : n.bytes + (n.hidden ? " <hidden>" : "") + (n.system ? " <system>" : "");
    return m;
  }

  // One removable drive, E, with an empty label.
  std::vector<platform::RemovableDrive> removableDrives() override { return {{'E', ""}}; }
  std::vector<FolderEntry> listFolder(const std::string& folder) override {
    log.push_back("list " + folder);
    std::vector<FolderEntry> v;
    for (const auto& [path, n] : entries)
      if (path.rfind(folder, 0) == 0 && path.find('\\', folder.size()) == std::string::npos && !unlisted.count(path))
        v.push_back({path.substr(folder.size()), n.directory, n.hidden, n.system});
    return v;
  }
  CopyOutcome copyToNewFile(const std::string& from, const std::string& to) override {
    log.push_back("copy " + from + " -> " + to);
    // The target check comes first, so an existing target gives TargetExists even on a
    // write-protected medium.
    if (find(to)) return CopyOutcome::TargetExists;
    const Node* source = find(from);
    if (!source || writeProtected) return CopyOutcome::Failed;
    if (copyBreaksHalfway) {
      // Leaves a partial file at the target: "nova lista" (10 bytes) becomes the 5-byte "nova ".
      // The code under test must remove it to pass the failure test.
      add(to, {source->bytes.substr(0, source->bytes.size() / 2)});
      return CopyOutcome::Failed;
    }
    add(to, {source->bytes});
    return CopyOutcome::Copied;
  }
  bool deleteFile(const std::string& path) override {
    log.push_back("delete " + path);
    const Node* n = find(path);
    // Refuses a missing path, a folder, an undeletable file or any path on a write-protected
    // medium.
    if (!n || n->directory || n->undeletable || writeProtected) return false;
    erase(path);
    return true;
  }
  bool renameReplacing(const std::string& from, const std::string& to) override {
    log.push_back("rename " + from + " -> " + to);
    const Node* old = find(to);
    // Replacing fails when the existing target is a folder or undeletable. A successful rename
    // moves the entry to the end of the list.
    if (renameFails || writeProtected || !find(from) || (old && (old->directory || old->undeletable))) return false;
    // Copied before erasing, because erase invalidates the pointer that find returned.
    Node moved = *find(from);
    erase(from);
    erase(to);
    add(to, moved);
    return true;
  }

 private:
  // Returns a pointer into entries, which any later add or erase can invalidate.
  Node* find(const std::string& path) {
    for (auto& [p, n] : entries)
      if (p == path) return &n;
    return nullptr;
  }
  void erase(const std::string& path) {
    std::erase_if(entries, [&](const auto& e) { return e.first == path; });
  }
};

// A stick as users bring it: two files to clear, a text file, a subfolder
// holding an .mdb, a hidden .mdb, a system .orvconf and a folder named like an .mdb.
void typicalStick(FakeDrives& d) {
  d.add(kSource, {"nova lista"});
  d.add("E:\\old.orvconf", {"antiga"});
  d.add("E:\\dados.mdb", {"dados"});
  d.add("E:\\leia.txt", {"leia"});
  d.add("E:\\pasta", {.directory = true});
  d.add("E:\\pasta\\x.mdb", {"sub"});
  d.add("E:\\oculto.mdb", {.bytes = "oculto", .hidden = true});
  d.add("E:\\sistema.orvconf", {.bytes = "sistema", .system = true});
  // A folder whose name has a cleared ending; the plan must not select it.
  d.add("E:\\x.mdb", {.directory = true});
}

// Builds a listing of plain files: only the name is set and the flags keep their defaults.
std::vector<FolderEntry> entries(std::initializer_list<const char*> names) {
  std::vector<FolderEntry> v;
  for (const char* n : names) v.push_back({n});
  return v;
}

// Of the root entries, leia.txt has the wrong ending, pasta\x.mdb is not in the root listing,
// oculto.mdb is hidden, sistema.orvconf is system and x.mdb is a folder, so only two files are
// cleared. The temporary name is the target plus ".tmp".
TEST(ConferenceCopyPlan, ClearsPlainConferenceAndMdbFilesOfTheRootOnly) {
  FakeDrives d;
  typicalStick(d);
  const ConferenceCopyPlan plan = planConferenceCopy('E', kSource, d.listFolder("E:\\"));
  EXPECT_EQ(plan.target, "E:\\lista.orvconf");
  EXPECT_EQ(plan.temporary, "E:\\lista.orvconf.tmp");
  EXPECT_EQ(plan.cleared, (std::vector<std::string>{"E:\\old.orvconf", "E:\\dados.mdb"}));
}

// The endings match without regard to case. Conference files come before .mdb files, and each
// group keeps listing order. The target's own name, even in other case, is left for the rename to
// replace.
TEST(ConferenceCopyPlan, NamesAndOrder) {
  struct Case {
    const char* what;
    std::vector<FolderEntry> root;
    std::vector<std::string> cleared;
  } cases[] = {
      {"conference files first, each kind in listing order",
       entries({"b.mdb", "z.orvconf", "A.MDB", "a.OrvConf"}),
       {"E:\\z.orvconf", "E:\\a.OrvConf", "E:\\b.mdb", "E:\\A.MDB"}},
      {"only the exact endings", entries({"x.mdbx", "x.mdb.txt", "orvconf", "mdb", "x.orvconf~", "x_mdb"}), {}},
      {"the target itself is replaced, not cleared", entries({"LISTA.ORVCONF", "old.orvconf"}), {"E:\\old.orvconf"}},
      {"accented names", entries({"confer\xEAncia.orvconf"}), {"E:\\confer\xEAncia.orvconf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the source's file name matters: its folder is dropped and the drive letter is put in
    // front.
    EXPECT_EQ(planConferenceCopy('E', "C:\\Temp\\lista.orvconf", c.root).cleared, c.cleared);
  }
}

TEST(ConferenceCopyPlan, TemporaryNameIsFreeAndMatchesNoClearedKind) {
  const auto plan =
      planConferenceCopy('F', "D:\\a\\b\\lista.orvconf", entries({"lista.orvconf.tmp", "LISTA.ORVCONF.1.TMP"}));
  EXPECT_EQ(plan.target, "F:\\lista.orvconf");
  EXPECT_EQ(plan.temporary, "F:\\lista.orvconf.2.tmp");
  EXPECT_TRUE(plan.cleared.empty());
}

// The source stays, and every entry outside the two cleared files survives with its flags.
TEST(ConferenceSave, TypicalStickKeepsWhatIsNotAConferenceOrMdbFileOfTheRoot) {
  FakeDrives d;
  typicalStick(d);
  test::ScriptedUi ui;
  EXPECT_EQ(saveConferenceFile('E', kSource, d, ui), ConferenceSave::Saved);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(d.contents(), (std::map<std::string, std::string>{
                              {kSource, "nova lista"},
                              {"E:\\lista.orvconf", "nova lista"},
                              {"E:\\leia.txt", "leia"},
                              {"E:\\pasta", "<dir>"},
                              {"E:\\pasta\\x.mdb", "sub"},
                              {"E:\\oculto.mdb", "oculto <hidden>"},
                              {"E:\\sistema.orvconf", "sistema <system>"},
                              {"E:\\x.mdb", "<dir>"},
                          }));
  // Nothing is deleted before the new copy is in place.
  EXPECT_EQ(d.log, (std::vector<std::string>{
                       "list E:\\",
                       "copy C:\\Temp\\lista.orvconf -> E:\\lista.orvconf.tmp",
                       "rename E:\\lista.orvconf.tmp -> E:\\lista.orvconf",
                       "delete E:\\old.orvconf",
                       "delete E:\\dados.mdb",
                   }));
}

// The second save finds the first copy under the target name; it renames over it rather than
// clearing it.
TEST(ConferenceSave, SameFileSavedTwiceReplacesTheEarlierCopy) {
  FakeDrives d;
  d.add(kSource, {"primeira"});
  d.add("E:\\leia.txt", {"leia"});
  test::ScriptedUi ui;
  ASSERT_EQ(saveConferenceFile('E', kSource, d, ui), ConferenceSave::Saved);
  // The first entry is the source, which was added first.
  d.entries.front().second.bytes = "segunda";
  ASSERT_EQ(saveConferenceFile('E', kSource, d, ui), ConferenceSave::Saved);
  EXPECT_EQ(d.contents(), (std::map<std::string, std::string>{
                              {kSource, "segunda"}, {"E:\\lista.orvconf", "segunda"}, {"E:\\leia.txt", "leia"}}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST(ConferenceSave, FailureLeavesTheDriveAsItWasAndSaysSo) {
  struct Case {
    const char* what;
    void (*breakIt)(FakeDrives&);
  } cases[] = {
      {"write-protected medium", [](FakeDrives& d) { d.writeProtected = true; }},
      {"medium removed during the copy", [](FakeDrives& d) { d.copyBreaksHalfway = true; }},
      {"rename refused", [](FakeDrives& d) { d.renameFails = true; }},
      {"read-only earlier copy of the same name",
       [](FakeDrives& d) { d.add("E:\\lista.orvconf", {.bytes = "antiga", .undeletable = true}); }},
      {"temporary name taken after the listing",
       [](FakeDrives& d) {
         // A file the listing misses, so the plan chooses this name, copyToNewFile returns
         // TargetExists, and this unrelated file must survive.
         d.add("E:\\lista.orvconf.tmp", {"alheio"});
         d.unlisted.insert("E:\\lista.orvconf.tmp");
       }},
      {"source gone", [](FakeDrives& d) { d.entries.erase(d.entries.begin()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDrives d;
    typicalStick(d);
    c.breakIt(d);
    // Taken after breakIt, so cases that add entries compare against a drive that already has
    // them.
    const auto before = d.contents();
    test::ScriptedUi ui;
    EXPECT_EQ(saveConferenceFile('E', kSource, d, ui), ConferenceSave::Failed);
    // Equal contents mean any partial or renamed-away temporary was removed, and no cleared file
    // was deleted.
    EXPECT_EQ(d.contents(), before);
    ASSERT_EQ(ui.messages.size(), 1u);
    const auto& m = ui.messages[0];
    // Compared byte for byte with the expected message, including the 8-bit characters.
    EXPECT_EQ(m.text, "N\xE3o foi poss\xEDvel salvar o arquivo na unidade especificada");
    EXPECT_EQ(m.caption, "OrvCol");
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_EQ(m.owner, MsgOwner::None);
  }
}

// A file that cannot be deleted does not fail the save, and the clearing goes on to the next file.
TEST(ConferenceSave, FileThatCannotBeDeletedStaysAndTheSaveGoesOn) {
  FakeDrives d;
  typicalStick(d);
  // Index 1 is old.orvconf because of typicalStick's order.
  d.entries[1].second.undeletable = true;  // E:\old.orvconf
  test::ScriptedUi ui;
  EXPECT_EQ(saveConferenceFile('E', kSource, d, ui), ConferenceSave::Saved);
  const auto after = d.contents();
  EXPECT_EQ(after.count("E:\\old.orvconf"), 1u);
  EXPECT_EQ(after.count("E:\\dados.mdb"), 0u);
  EXPECT_EQ(after.at("E:\\lista.orvconf"), "nova lista");
  EXPECT_TRUE(ui.messages.empty());
}

TEST(ConferenceSave, NoDriveAsksForOneAndTouchesNothing) {
  FakeDrives d;
  typicalStick(d);
  test::ScriptedUi ui;
  // Without a drive letter, an empty log shows that not even the listing runs.
  EXPECT_EQ(saveConferenceFile(std::nullopt, kSource, d, ui), ConferenceSave::NoDrive);
  EXPECT_TRUE(d.log.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  const auto& m = ui.messages[0];
  EXPECT_EQ(m.text, "Escolha o drive onde ser\xE1 gravado o arquivo");
  EXPECT_EQ(m.caption, "OrvConf");
  EXPECT_EQ(m.icon, MsgIcon::Information);
  EXPECT_EQ(m.buttons, MsgButtons::Ok);
  EXPECT_EQ(m.owner, MsgOwner::None);
}

// The label follows the letter in brackets only when it is non-empty.
TEST(ConferenceDriveList, LetterWithLabelWhereThereIsOne) {
  EXPECT_EQ(driveListEntry({'E', ""}), "E:");
  EXPECT_EQ(driveListEntry({'F', "PENDRIVE"}), "F: [PENDRIVE]");
}

}  // namespace
}  // namespace orv
