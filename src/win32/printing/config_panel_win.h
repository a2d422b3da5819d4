// The controls of the configuration panel `Panel1`. The logic lives in
// PrinterConfigPanel; this only builds, lays out and reads the controls.
// The panel forwards its children's WM_COMMAND to its parent, so the main
// window handles them like its own.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "win32/win_handles.h"

namespace orv::win {

class ConfigPanelWin {
 public:
  enum Id : int {
    idGroupBox1 = 300,
    idImage1,
    idLabel2,
    idChkLX300,
    idCmbMatricial,
    idLabel3,
    idCmbGrafica,
    idBitBtn1,
    idLabel1,
    idImage3,
    idChkLogo,
    idBitBtn2,
    idImage2,
    idImage4,
  };

  ConfigPanelWin() = default;
  ~ConfigPanelWin();
  ConfigPanelWin(const ConfigPanelWin&) = delete;
  ConfigPanelWin& operator=(const ConfigPanelWin&) = delete;

  /// Creates the panel hidden, with all its controls, as a child of `parent`.
  HWND create(HWND parent, HINSTANCE instance);
  HWND hwnd() const { return panel_; }
  /// Places the controls in the panel's two columns, scaled to the screen.
  void layout(int width, int height);

  /// The control id of `child` when it belongs to the panel, else 0.
  int idOf(HWND child) const;

  void setChecked(int id, bool checked);
  bool checked(int id) const;
  /// Replaces a list's entries; `selection` -1 selects none.
  void fillList(int id, const std::vector<std::string>& names, int selection);
  int selection(int id) const;
  /// Image3: the bitmap file at its own size (a larger one scaled down to the
  /// preview's box, proportions kept), or with an empty path or a file that
  /// does not load, the "Imagem não disponível" picture.
  void showLogo(const std::string& bitmapPath);

 private:
  /// The preview's box in pixels of the screen.
  SIZE image3Box() const;
  void setImage3(HBITMAP picture, SIZE size);

  HWND add(const wchar_t* cls, const char* text, DWORD style, int id);

  HWND panel_ = nullptr;
  HINSTANCE instance_ = nullptr;
  GdiObject<HFONT> font_;
  ImageList images_;       ///< the printer icon
  ImageList smallImages_;  ///< the buttons' glyphs
  IconHandle icons_[3];
  HBITMAP image3Picture_ = nullptr;
  SIZE image3Size_{};  ///< the picture's size once one is shown
};

}  // namespace orv::win
