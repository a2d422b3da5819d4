// GetVersionText: the executable's own file version, read from its resource.
#pragma once

#include <string>

namespace orv::win {

/// "v." and the four numbers of the file version, e.g. v.1.0.0.0.
std::string GetVersionText();

}  // namespace orv::win
