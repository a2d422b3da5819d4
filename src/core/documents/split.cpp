/*
 * Scans left to right for each exact occurrence of the separator, keeping the text between hits;
 * the tail after the last hit is always added.
 */
#include "core/documents/split.h"

namespace orv {

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  size_t pos = 0;
  if (!separator.empty()) {
    for (size_t hit; (hit = text.find(separator, pos)) != std::string_view::npos; pos = hit + separator.size())
      pieces.emplace_back(text.substr(pos, hit - pos));
  }
  pieces.emplace_back(text.substr(pos));
  return pieces;
}

}  // namespace orv
