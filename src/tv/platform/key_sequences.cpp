/*
 * Lookup tables and small conversions between the parts of a terminal key sequence and PC key
 * codes. TKeyDecoder collects a sequence's bytes, has ParseCsiParams split them into numbers, then
 * asks the lookups by final byte or number. A lookup answers with a key code or a function key
 * number, and the latter becomes a code only in FunctionKeyCode, once the shift state is known.
 * Nothing here keeps state, and what is not recognised comes back as kbNoKey, 0 or an empty
 * TSequenceKey.
 */
#include "tv/platform/key_sequences.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int MaxNumber = 9999; // larger parameters are clamped: nothing meaningful is bigger

struct TFinalKey {
    uint8_t Final;
    TSequenceKey Key;
};

constexpr std::array<TFinalKey, 10> CursorFinals{{
    {'A', {kbUp, 0}},
    {'B', {kbDown, 0}},
    {'C', {kbRight, 0}},
    {'D', {kbLeft, 0}},
    {'H', {kbHome, 0}},
    {'F', {kbEnd, 0}},
    {'P', {kbNoKey, 1}},
    {'Q', {kbNoKey, 2}},
    {'R', {kbNoKey, 3}},
    {'S', {kbNoKey, 4}},
}};

struct TNumberKey {
    int Number;
    TSequenceKey Key;
};

// xterm, VT220 and rxvt numbers; 1 and 7 are both Home, 4 and 8 both End; 16 and 22 are gaps.
constexpr std::array<TNumberKey, 20> TildeNumbers{{
    {1, {kbHome, 0}},   {7, {kbHome, 0}},    {2, {kbIns, 0}},     {3, {kbDel, 0}},
    {4, {kbEnd, 0}},    {8, {kbEnd, 0}},     {5, {kbPgUp, 0}},    {6, {kbPgDn, 0}},
    {11, {kbNoKey, 1}}, {12, {kbNoKey, 2}},  {13, {kbNoKey, 3}},  {14, {kbNoKey, 4}},
    {15, {kbNoKey, 5}}, {17, {kbNoKey, 6}},  {18, {kbNoKey, 7}},  {19, {kbNoKey, 8}},
    {20, {kbNoKey, 9}}, {21, {kbNoKey, 10}}, {23, {kbNoKey, 11}}, {24, {kbNoKey, 12}},
}};

// The first scan code of F1 to F10 and of F11, F12: plain, Shift, Ctrl, Alt.
struct TFunctionRow {
    uint16_t Shift;
    int LowScan;  // F1
    int HighScan; // F11
};
// Order matters, as the first row whose bit is set wins: Alt over Ctrl over Shift. The last row
// matches anything, so the search in FunctionKeyCode always finds a row.
constexpr std::array<TFunctionRow, 4> FunctionRows{{
    {kbAltShift, 0x68, 0x8B},
    {kbCtrlShift, 0x5E, 0x89},
    {kbShift, 0x54, 0x87},
    {0, 0x3B, 0x85},
}};

} // namespace

TCsiParams ParseCsiParams(const uint8_t *Bytes, size_t Length) {
    TCsiParams P;
    size_t I = 0;
    if (Length > 0 && Bytes[0] >= '<' && Bytes[0] <= '?')
        P.Private = static_cast<char>(Bytes[I++]);
    bool InNumber = false;
    for (; I < Length; ++I) {
        const uint8_t B = Bytes[I];
        if (B >= '0' && B <= '9') {
            if (!InNumber && P.Count < static_cast<int>(P.Values.size()))
                ++P.Count;
            InNumber = true;
            if (P.Count > 0 && P.Count <= static_cast<int>(P.Values.size())) {
                int &V = P.Values[static_cast<size_t>(P.Count - 1)];
                // Clamping after each digit keeps the product at 99999 or less, so a long run of
                // digits cannot overflow.
                V = std::min(MaxNumber, V * 10 + (B - '0'));
            }
        } else if (B == ';' || B == ':') {
            // For ";5" the separator counts an empty first parameter, giving 0 and 5; in "1;5" the
            // 1 is already counted. A trailing separator adds nothing, and operator[] reads the
            // absent value as 0.
            if (!InNumber && P.Count < static_cast<int>(P.Values.size()))
                ++P.Count; // an empty parameter counts as 0
            InNumber = false;
        } else if (B < 0x30) {
            P.Intermediate = true;
        }
    }
    return P;
}

uint16_t ShiftStateOf(int Modifier) {
    if (Modifier < 2)
        return 0;
    // The parameter is a bit set plus one: 6 gives 5, which is Shift (1) and Ctrl (4). Meta (8) is
    // folded into Alt below.
    const int Bits = Modifier - 1;
    uint16_t State = 0;
    if (Bits & 1)
        State |= kbShift;
    if (Bits & (2 | 8))
        State |= kbAltShift;
    if (Bits & 4)
        State |= kbCtrlShift;
    return State;
}

TSequenceKey CursorOrFunctionKeyOf(uint8_t Final) {
    const auto *It = std::find_if(CursorFinals.begin(), CursorFinals.end(),
                                  [Final](const TFinalKey &Entry) { return Entry.Final == Final; });
    return It == CursorFinals.end() ? TSequenceKey{} : It->Key;
}

// CsiFinal asks this before CursorOrFunctionKeyOf, whose table would turn a bare P into F1.
TSequenceKey EditingKeyOf(uint8_t Final, int Count, int First) {
    // With parameters, CSI 1;m P is F1 with a modifier (xterm).
    if (Final == 'P' && Count == 0)
        return {kbDel, 0};
    if (Final == 'h' && Count == 1 && First == 4)
        return {kbIns, 0};
    return {};
}

TSequenceKey TildeKeyOf(int Number) {
    const auto *It =
        std::find_if(TildeNumbers.begin(), TildeNumbers.end(),
                     [Number](const TNumberKey &Entry) { return Entry.Number == Number; });
    return It == TildeNumbers.end() ? TSequenceKey{} : It->Key;
}

int RxvtModifierOf(uint8_t Final) {
    switch (Final) {
    case '$':
        return 2;
    case '^':
        return 5;
    case '@':
        return 6;
    default:
        return 0;
    }
}

uint16_t RxvtShiftArrowOf(uint8_t Final) {
    constexpr std::array<uint16_t, 4> Arrows{kbUp, kbDown, kbRight, kbLeft};
    return Final >= 'a' && Final <= 'd' ? Arrows[static_cast<size_t>(Final - 'a')] : kbNoKey;
}

char KeypadCharOf(uint8_t Final) {
    // Indexed from 'j': 'p' is at 6 and types 0, 'y' at 15 types 9.
    constexpr std::string_view Keypad = "*+,-./0123456789";
    return Final >= 'j' && Final <= 'y' ? Keypad[static_cast<size_t>(Final - 'j')] : '\0';
}

uint16_t FunctionKeyCode(int Number, uint16_t ShiftState) {
    const auto *Row = std::find_if(
        FunctionRows.begin(), FunctionRows.end(), [ShiftState](const TFunctionRow &Candidate) {
            return Candidate.Shift == 0 || (ShiftState & Candidate.Shift) != 0;
        });
    // F5 with Shift is 0x54 + 4 = 0x58, so the code is 0x5800; plain F12 is 0x85 + 1, so 0x8600.
    // Number is not checked against 1 to 12.
    const int Scan = Number <= 10 ? Row->LowScan + Number - 1 : Row->HighScan + Number - 11;
    return static_cast<uint16_t>(Scan << 8);
}

uint8_t ScanCodeOf(char32_t C) {
    // A letter's scan code is the high byte of its Alt code, so no separate letter table is
    // needed.
    if (C < 0x80 && ((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z')))
        return static_cast<uint8_t>(GetAltCode(static_cast<char>(C)) >> 8);
    if (C >= '1' && C <= '9')
        return static_cast<uint8_t>(C - '1' + 0x02);
    if (C == '0')
        return 0x0B;
    if (C == ' ')
        return 0x39;
    return 0;
}

uint16_t AltCodeOf(char32_t C) {
    // This must come before the cast to char, which could cut U+0161 down to 0x61 and take it for
    // 'a'.
    if (C >= 0x80)
        return kbNoKey;
    if (const uint16_t Code = GetAltCode(static_cast<char>(C)); Code != kbNoKey)
        return Code;
    // Digits run from 0x7800 for 1 to 0x8000 for 9, and 0 follows at 0x8100, as on the keyboard's
    // top row.
    if (C >= '1' && C <= '9')
        return static_cast<uint16_t>((0x78 + (C - '1')) << 8);
    switch (C) {
    case '0':
        return 0x8100;
    case '-':
        return 0x8200;
    case '=':
        return 0x8300;
    case ' ':
        return kbAltSpace;
    default:
        return kbNoKey;
    }
}
