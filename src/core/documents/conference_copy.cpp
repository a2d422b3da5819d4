#include "core/documents/conference_copy.h"

#include <set>

#include "core/base/text.h"

namespace orv {

using platform::CopyOutcome;
using platform::FolderEntry;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgOwner;

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Only what the user put there as data: a hidden or system file on a stick
// belongs to something else, and a folder is never a conference file.
bool isPlainFile(const FolderEntry& e) { return !e.directory && !e.hidden && !e.system; }

void tellFailure(platform::Ui& ui) {
  ui.messageBox(kConferenceSaveFailedMessage, kConferenceSaveFailedCaption, MsgIcon::Information, MsgButtons::Ok,
                MsgOwner::None);
}

}  // namespace

std::string driveListEntry(const platform::RemovableDrive& drive) {
  std::string entry{drive.letter, ':'};
  if (!drive.label.empty()) entry += " [" + drive.label + "]";
  return entry;
}

ConferenceCopyPlan planConferenceCopy(char drive, std::string_view source, const std::vector<FolderEntry>& root) {
  const std::string rootPath{drive, ':', '\\'};
  const std::string name{fileNamePart(source)};
  const std::string targetKey = lowerCp1252(name);
  ConferenceCopyPlan plan;
  plan.target = rootPath + name;

  std::set<std::string> taken;
  for (const FolderEntry& e : root) taken.insert(lowerCp1252(e.name));
  std::string temporary = name + ".tmp";
  for (int n = 1; taken.count(lowerCp1252(temporary)); ++n) temporary = name + "." + std::to_string(n) + ".tmp";
  plan.temporary = rootPath + temporary;

  for (std::string_view pattern : {".orvconf", ".mdb"}) {
    for (const FolderEntry& e : root) {
      const std::string key = lowerCp1252(e.name);
      if (isPlainFile(e) && endsWith(key, pattern) && key != targetKey) plan.cleared.push_back(rootPath + e.name);
    }
  }
  return plan;
}

ConferenceSave saveConferenceFile(std::optional<char> drive, const std::string& source, platform::Drives& drives,
                                  platform::Ui& ui) {
  if (!drive) {
    ui.messageBox(kChooseDriveMessage, kChooseDriveCaption, MsgIcon::Information, MsgButtons::Ok, MsgOwner::None);
    return ConferenceSave::NoDrive;
  }
  const ConferenceCopyPlan plan = planConferenceCopy(*drive, source, drives.listFolder(std::string{*drive, ':', '\\'}));

  switch (drives.copyToNewFile(source, plan.temporary)) {
    case CopyOutcome::Copied: break;
    case CopyOutcome::Failed:
      drives.deleteFile(plan.temporary);
      tellFailure(ui);
      return ConferenceSave::Failed;
    case CopyOutcome::TargetExists:  // not ours: left alone
      tellFailure(ui);
      return ConferenceSave::Failed;
  }
  // The new copy takes its place before anything is deleted, so no failure
  // leaves the drive without a conference file it had.
  if (!drives.renameReplacing(plan.temporary, plan.target)) {
    drives.deleteFile(plan.temporary);
    tellFailure(ui);
    return ConferenceSave::Failed;
  }
  for (const std::string& path : plan.cleared) drives.deleteFile(path);
  return ConferenceSave::Saved;
}

}  // namespace orv
