/*
 * Keeps the configuration panel's state and writes each change of a box, or each saved selection,
 * to the settings file at once. FormCreate brings both boxes in line with the file.
 * FileConfigCmdExecute refreshes the printer list and the preselections each time the panel opens.
 * BitBtn1Click stores the chosen names by their index into that list.
 */
#include "core/printing/printer_config_panel.h"

#include <optional>

#include "core/base/errors.h"
#include "core/printing/print_settings.h"
#include "core/printing/printer_choice.h"

namespace orv {

void PrinterConfigPanel::FormCreate() {
  bool logo = readYesNo(settings_, kKeyUseLogo, kUseLogoDefault);
  bool underscore = readYesNo(settings_, kKeyLx300, kLx300Default);
  // Both boxes take their state even when the folder refuses the write-back
  // (the settings port reports that as an OrvError); the first refusal is
  // reported once both are set.
  std::optional<OrvError> refused;
  // Boxes start unchecked, so on a first start "uselogo" (default yes) differs and is written as
  // "1", while "lx300" (default no) matches and is not written.
  if (logo != useLogo_) {
    try {
      chkLogoClick(logo);
    } catch (const OrvError& e) {
      refused = e;
    }
  }
  if (underscore != lx300_) {
    try {
      chkLX300Click(underscore);
    } catch (const OrvError& e) {
      if (!refused) refused = e;
    }
  }
  if (refused) throw *refused;
}

void PrinterConfigPanel::FileConfigCmdExecute() {
  visible_ = !visible_;
  if (!visible_) return;
  std::string matrix = readSetting(settings_, kKeyMatrixPrinter);
  std::string graphic = readSetting(settings_, kKeyGraphicPrinter);
  printerNames_ = printers_.list();
  matrixSelection_ = findPrinter(printerNames_, matrix);
  graphicSelection_ = findPrinter(printerNames_, graphic);
}

std::string PrinterConfigPanel::selectedName(int selection) const {
  // A selection of -1, or an index past a shorter list, stores an empty name.
  if (selection < 0 || selection >= static_cast<int>(printerNames_.size())) return {};
  return printerNames_[static_cast<std::size_t>(selection)];
}

void PrinterConfigPanel::BitBtn1Click() {
  writeSetting(settings_, kKeyMatrixPrinter, selectedName(matrixSelection_));
  writeSetting(settings_, kKeyGraphicPrinter, selectedName(graphicSelection_));
  visible_ = !visible_;
}

void PrinterConfigPanel::chkLogoClick(bool checked) {
  useLogo_ = checked;
  writeYesNo(settings_, kKeyUseLogo, checked);
}

void PrinterConfigPanel::chkLX300Click(bool checked) {
  lx300_ = checked;
  writeYesNo(settings_, kKeyLx300, checked);
}

}  // namespace orv
