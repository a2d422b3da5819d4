// Fakes of the ports for the native tests: an in-memory file system (with the
// output files written under "<target>.part" and renamed on commit), a
// scripted user interface and a recording shell.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/ui.h"

namespace orv::test {

class MemoryFiles : public platform::Files {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> dirs;
  std::set<std::string> readOnly;  ///< targets that refuse copies and output files ("Acesso negado")
  /// A write that would take an output file past this size fails (disk full).
  size_t capacity = SIZE_MAX;
  size_t largestWrite = 0;  ///< the largest single write to an output file
  int abandoned = 0;        ///< output files dropped without commit
  std::vector<std::string> log;

  bool fileExists(const std::string& p) override { return files.count(p) > 0; }
  bool directoryExists(const std::string& p) override { return dirs.count(p) > 0; }
  bool createDirectory(const std::string& p) override {
    log.push_back("mkdir " + p);
    dirs.insert(p);
    return true;
  }
  std::shared_ptr<const std::string> readAll(const std::string& p) override {
    auto it = files.find(p);
    if (it == files.end()) throw cannotOpenFile(p, "O sistema n\xE3o pode encontrar o arquivo especificado");
    return std::make_shared<const std::string>(it->second);
  }
  bool copyFile(const std::string& from, const std::string& to) override {
    log.push_back("copy " + from + " -> " + to);
    if (readOnly.count(to) || !files.count(from)) return false;
    files[to] = files[from];
    return true;
  }
  bool deleteFile(const std::string& p) override {
    log.push_back("delete " + p);
    return files.erase(p) > 0;
  }
  std::unique_ptr<platform::OutputFile> create(const std::string& p) override {
    if (readOnly.count(p)) throw cannotCreateFile(p, "Acesso negado");
    files[p + ".part"].clear();
    return std::make_unique<OutputFile>(*this, p);
  }

 private:
  class OutputFile : public platform::OutputFile {
   public:
    OutputFile(MemoryFiles& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
    ~OutputFile() override {
      if (committed_) return;
      owner_.files.erase(path_ + ".part");
      ++owner_.abandoned;
    }
    void write(std::string_view bytes) override {
      std::string& f = owner_.files[path_ + ".part"];
      owner_.largestWrite = std::max(owner_.largestWrite, bytes.size());
      if (f.size() + bytes.size() > owner_.capacity) throw cannotCreateFile(path_, "Espa\xE7o insuficiente no disco");
      f.append(bytes);
    }
    void commit() override {
      auto& files = owner_.files;
      files[path_] = std::move(files[path_ + ".part"]);
      files.erase(path_ + ".part");
      committed_ = true;
    }

   private:
    MemoryFiles& owner_;
    std::string path_;
    bool committed_ = false;
  };
};

struct ShownMessage {
  std::string text, caption;
  platform::MsgIcon icon;
  platform::MsgButtons buttons;
  platform::MsgOwner owner;
};

class ScriptedUi : public platform::Ui {
 public:
  std::vector<ShownMessage> messages;
  std::deque<platform::MsgResult> answers;             ///< next answers to Yes/No boxes
  std::deque<std::optional<std::string>> saveAnswers;  ///< next save-dialog results
  std::vector<platform::SaveDialogState> saveDialogsShown;
  std::string title = "Orv PC";

  platform::MsgResult messageBox(const std::string& text, const std::string& caption, platform::MsgIcon icon,
                                 platform::MsgButtons buttons, platform::MsgOwner owner) override {
    messages.push_back({text, caption, icon, buttons, owner});
    if (buttons == platform::MsgButtons::Ok) return platform::MsgResult::Ok;
    if (answers.empty()) return platform::MsgResult::No;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> saveDialog(platform::SaveDialogState& state) override {
    saveDialogsShown.push_back(state);
    if (saveAnswers.empty()) return std::nullopt;
    auto a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  }
  std::string applicationTitle() override { return title; }
};

class RecordingShell : public platform::Shell {
 public:
  std::vector<std::string> opened;
  std::vector<platform::ShowMode> modes;  ///< the show mode of each open, in order
  long open(const std::string& target, platform::ShowMode mode) override {
    opened.push_back(target);
    modes.push_back(mode);
    return 42;
  }
};

}  // namespace orv::test
