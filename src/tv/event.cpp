/*
 * Converts letters to Alt key codes and back through one table, so the two directions agree.
 */
#include "tv/event.h"

#include <array>

namespace {
// Scan codes of the letter keys A to Z on the PC keyboard.
constexpr std::array<uint8_t, 26> LetterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
} // namespace

uint16_t GetAltCode(char Letter) {
    if (Letter >= 'a' && Letter <= 'z')
        Letter = static_cast<char>(Letter - 'a' + 'A');
    if (Letter < 'A' || Letter > 'Z')
        return kbNoKey;
    // The scan code fills the high byte and the low byte stays zero: A gives 0x1E00.
    return static_cast<uint16_t>(LetterScanCodes[static_cast<size_t>(Letter - 'A')] << 8);
}

char GetAltChar(uint16_t KeyCode) {
    // A nonzero low byte is a typed character, not an Alt combination.
    if ((KeyCode & 0xFF) != 0)
        return 0;
    for (size_t I = 0; I < LetterScanCodes.size(); ++I)
        if (LetterScanCodes[I] == (KeyCode >> 8))
            return static_cast<char>('A' + I);
    return 0;
}
