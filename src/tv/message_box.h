#pragma once
// A small modal dialog with a message and buttons, run on the desktop.

#include <cstdint>
#include <string_view>

#include "tv/objects.h"

// The box's kind (its title) in the low bits, its buttons in the high bits.
constexpr uint16_t mfWarning = 0, mfError = 1, mfInformation = 2, mfConfirmation = 3,
                   mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400,
                   mfCancelButton = 0x0800, mfOverwriteButton = 0x1000, mfMergeButton = 0x2000,
                   mfCreateButton = 0x4000;

// The command of the "Merge" button.
constexpr uint16_t cmMerge = 15;

// The size of the box MessageBox shows.
constexpr TPoint MessageBoxSize{40, 9};

// Runs a 40 x 9 box centred on the desktop: the message wrapped from column 3 of row 2 within
// 35 columns and 4 rows, the buttons side by side centred on row 6 (in the order Yes, No, OK,
// Cancel, Overwrite, Merge, Create), the first holding the default role and the focus.
// "Overwrite" and "Create" close the box with cmYes, "Merge" with cmMerge. Returns the command that
// closed it (cmCancel for Esc, or when there is no desktop).
uint16_t MessageBox(std::string_view Msg, uint16_t AOptions);

// The same box Size.X columns wide and Size.Y rows high, for a longer message: the text from
// column 3 of row 2 within Size.X - 5 columns and Size.Y - 5 rows, the buttons on the third row
// from the bottom.
uint16_t MessageBox(TPoint Size, std::string_view Msg, uint16_t AOptions);
