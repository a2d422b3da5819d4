/*
 * Cuts the logo tags from the file-name part of a path, and builds the caption and version text by
 * plain concatenation.
 */
#include "core/viewer/report_tags.h"

#include "core/base/text.h"

namespace orv {

std::string companyTagOf(std::string_view path) {
  std::string_view name = fileNamePart(path);
  size_t hash = name.find('#');
  if (hash == std::string_view::npos) return {};
  std::string_view after = name.substr(hash + 1);
  size_t bracket = after.find('[');
  // 1-based position p of "[": the tag is what stands before position p - 3.
  if (bracket == std::string_view::npos || bracket + 1 <= 4) return {};
  return std::string(after.substr(0, bracket - 3));
}

std::string fileTagOf(std::string_view path) {
  std::string_view name = fileNamePart(path);
  // For "POR0001#0099ABC[1].orvweb" the name is cut at "." and then at "[", leaving
  // "POR0001#0099ABC", whose last three characters are "ABC".
  name = name.substr(0, name.find('.'));
  name = name.substr(0, name.find('['));
  // A name of three characters or fewer is kept whole.
  return std::string(name.size() > 3 ? name.substr(name.size() - 3) : name);
}

std::string captionFor(std::string_view fileName, std::string_view appTitle, std::string_view version) {
  std::string out(fileNamePart(fileName));
  out.append(" - ").append(appTitle).append(" - ").append(version);
  return out;
}

std::string versionText(unsigned major, unsigned minor, unsigned release, unsigned build) {
  return "v." + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release) + "." +
         std::to_string(build);
}

}  // namespace orv
