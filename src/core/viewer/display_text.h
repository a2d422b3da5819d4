// The view's editable text: lines that point into the loaded file's bytes,
// or into strings of our own once the user edited them. Edits change only
// this text, never the report text the outputs read.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct TextPos {
  size_t line = 0;
  size_t col = 0;
  friend bool operator==(const TextPos&, const TextPos&) = default;
  friend auto operator<=>(const TextPos&, const TextPos&) = default;
};

class DisplayText {
 public:
  /// Takes the loaded lines; `bytes` keeps the views alive.
  void assign(std::shared_ptr<const std::string> bytes, std::vector<std::string_view> lines);
  void clear();

  size_t lineCount() const { return lines_.size(); }
  std::string_view line(size_t i) const { return lines_[i]; }
  const std::vector<std::string_view>& lines() const { return lines_; }

  /// Replaces the text between two positions (clamped) by `text`, whose line
  /// breaks may be CR LF, CR or LF; returns the position after the inserted text.
  TextPos replace(TextPos from, TextPos to, std::string_view text);
  /// Takes back the last replace; false when there is nothing to undo.
  bool undo(TextPos* caret = nullptr);
  bool canUndo() const { return !undo_.empty(); }

  /// The text between two positions, lines joined with CR LF.
  std::string textBetween(TextPos from, TextPos to) const;
  /// The whole text, lines joined with CR LF.
  std::string text() const { return textBetween({0, 0}, end()); }
  TextPos end() const;
  TextPos clamp(TextPos p) const;

  /// Offsets as an edit control counts them: each line break is two characters.
  size_t length() const;
  size_t offsetOf(TextPos p) const;
  TextPos posOf(size_t offset) const;

  /// Bumped on every change; lets views cache what they derive from the text.
  unsigned long revision() const { return revision_; }
  bool modified = false;

 private:
  struct Undo {
    TextPos from, to;  // the inserted range
    std::string removed;
  };
  std::string_view own(std::string s);
  void ensureOffsets() const;

  std::shared_ptr<const std::string> bytes_;
  std::deque<std::string> edits_;  // stable addresses for edited lines
  std::vector<std::string_view> lines_;
  std::vector<Undo> undo_;
  unsigned long revision_ = 0;
  mutable std::vector<size_t> offsets_;  // start offset of each line, built on demand
  mutable unsigned long offsetsRevision_ = ~0ul;
};

}  // namespace orv
