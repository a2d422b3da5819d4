/*
 * Looks a stored printer name up in the printer list and makes that printer current.
 */
#include "core/printing/printer_choice.h"

namespace orv {

int findPrinter(const std::vector<std::string>& printers, std::string_view name) {
  if (name.empty()) return -1;
  int found = -1;
  // No early exit: with duplicate names the last one is kept.
  for (std::size_t i = 0; i < printers.size(); ++i)
    if (printers[i] == name) found = static_cast<int>(i);
  return found;
}

void selectStoredPrinter(platform::Printers& printers, std::string_view name) {
  int index = findPrinter(printers.list(), name);
  if (index >= 0) printers.setCurrentIndex(index);
}

}  // namespace orv
