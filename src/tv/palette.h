#pragma once
// The application palettes (attributes) for the three colour modes, and the palettes of the
// standard views that map into them.
//
// Application palette layout (1-based):
//   1 desktop background
//   2 menu bar normal, 3 menu bar shortcut
//   4 status line normal, 5 status line shortcut
//   6..8 spare
//   9..40 the 32 entries of the dialog palette (see dialog.h), in the same order

#include <cstdint>

#include "tv/view.h"

enum class TAppPalette;

constexpr uint8_t AppDesktopIndex = 1;
constexpr uint8_t AppMenuIndex = 2;
constexpr uint8_t AppStatusIndex = 4;
constexpr uint8_t AppDialogBase = 8; // dialog entry N is application entry AppDialogBase + N
constexpr int DialogPaletteSize = 32;

TPalette ApplicationPalette(TAppPalette Mode);
// The dialog's palette: entry N maps to application entry AppDialogBase + N.
TPalette DialogPaletteMap();
