// Finding a stored printer name in the printer list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/printers.h"

namespace orv {

/// Position of the last printer whose name equals `name` in every byte (case
/// counts); -1 when none does or the name is empty.
int findPrinter(const std::vector<std::string>& printers, std::string_view name);

/// Makes the stored printer current; an empty or unknown name leaves the
/// current printer as it was.
void selectStoredPrinter(platform::Printers& printers, std::string_view name);

}  // namespace orv
