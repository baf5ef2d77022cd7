#pragma once
// What the terminals' key sequences mean, as data: the final bytes of CSI and SS3 sequences, the
// numbers of "CSI n ~", xterm's modifier parameter, the PC codes of function keys, letters and
// digits. The decoder (key_decoder.cpp) only walks the bytes and looks them up here.

#include <array>
#include <cstddef>
#include <cstdint>

#include "tv/event.h"

// The parameters of a CSI sequence: an optional private marker, then numbers split at ';' or ':'.
struct TCsiParams {
    char Private = 0;
    bool Intermediate = false;
    std::array<int, 4> Values{};
    int Count = 0;

    int operator[](int I) const { return I < Count ? Values[static_cast<size_t>(I)] : 0; }
};
TCsiParams ParseCsiParams(const uint8_t *Bytes, size_t Length);

// xterm's modifier parameter (1 + 1 Shift, 2 Alt, 4 Ctrl, 8 Meta) as the framework's shift state.
uint16_t ShiftStateOf(int Modifier);

// A key that a sequence names: a key code, or function key F<Function>.
struct TSequenceKey {
    uint16_t Code = kbNoKey;
    int Function = 0;
    bool Found() const { return Code != kbNoKey || Function != 0; }
};
// The final byte that CSI and SS3 sequences share: the cursor keys, Home, End and F1 to F4.
TSequenceKey CursorOrFunctionKeyOf(uint8_t Final);
// The editing functions that st sends for Delete and Insert outside keypad transmit mode: "CSI P"
// (delete a character) and "CSI 4 h" (insert mode), given the final byte and the parameters.
TSequenceKey EditingKeyOf(uint8_t Final, int Count, int First);
// The number of "CSI n ~": Home, Ins, Del, End, PgUp, PgDn and F1 to F12.
TSequenceKey TildeKeyOf(int Number);
// rxvt's finals for "CSI n ~" with a modifier ('$' Shift, '^' Ctrl, '@' Ctrl+Shift), as xterm's
// modifier parameter; 0 for any other final.
int RxvtModifierOf(uint8_t Final);
// rxvt's Shift+arrows, CSI a to d; kbNoKey for any other final.
uint16_t RxvtShiftArrowOf(uint8_t Final);
// The application keypad's SS3 finals j to y as the characters they type; 0 for any other.
char KeypadCharOf(uint8_t Final);

// The PC key code of function key Number (1 to 12) with the shift state.
uint16_t FunctionKeyCode(int Number, uint16_t ShiftState);
// The scan code of the key that types an ASCII character (0 where the PC gives none we use).
uint8_t ScanCodeOf(char32_t C);
// Alt with a character key; kbNoKey where the PC has no Alt code for it.
uint16_t AltCodeOf(char32_t C);
