// Cutting a text at a separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv {

/// `Split`: the pieces between the occurrences of `separator` (exact case), so
/// n separators give n + 1 pieces; an empty text gives one empty piece. An
/// empty separator gives the whole text as the only piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

}  // namespace orv
