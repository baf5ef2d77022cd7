/*
 * Translates code page 437 bytes to Unicode, UTF-8 and ASCII look-alikes, and code points back to
 * bytes. Glyph is the one source for Unicode: the reverse lookup searches it and the UTF-8 table
 * is computed from it at compile time. The ASCII look-alikes are separate strings, so a changed
 * glyph does not change them. All data is constant, so calls need no order or set-up.
 */
#include "charset/cp437.h"

#include <array>

namespace {

// Glyphs of the bytes 0 to 31, 127 and 128 to 255; 32 to 126 are ASCII.
constexpr std::array<char16_t, 32> LowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by byte minus 128; the comment on each row gives its first byte. Byte 0xE1 is index 97,
// U+00DF.
constexpr std::array<char16_t, 128> HighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // F8
};

constexpr char16_t HouseGlyph = 0x2302; // byte 127

// Look-alikes: 0-31, then 128-255 (127 is '^'). The medium shade 0xB1, a scroll bar's track,
// is ':' so that the bar's thumb, 0xFE as '#', stands out on it.
constexpr std::string_view LowAscii = " oO*****#o#*****><|!PS-|^v><L-^v";
// Sixteen look-alikes to a row, so 0xB1 is index 49, the second character of the fourth row.
constexpr std::string_view HighAscii = "CueaaaaceeeiiiAA"
                                       "EaAooouuyOUcLYPf"
                                       "aiounNao?--%%!<>"
                                       "#:#|++++++|+++++"
                                       "++++-++++++++=++"
                                       "+++++++++++#_||~"
                                       "aBGpSsutFOOd8fen"
                                       "=+><()/~o..vn2# ";

constexpr char32_t Glyph(int B) {
    if (B < 32)
        return LowGlyphs[static_cast<size_t>(B)];
    // Has to come before the ASCII test below, which would pass 127 through as the DEL control
    // code.
    if (B == 127)
        return HouseGlyph;
    if (B < 128)
        return static_cast<char32_t>(B);
    return HighGlyphs[static_cast<size_t>(B - 128)];
}

struct TUtf8Glyph {
    std::array<char, 3> Bytes{};
    uint8_t Length = 0;
};

// Has no four-byte form, which is enough because every glyph in the tables is below U+10000.
// U+2592 gives E2 96 92.
constexpr TUtf8Glyph Encode(char32_t C) {
    TUtf8Glyph G;
    if (C < 0x80) {
        G.Bytes[0] = static_cast<char>(C);
        G.Length = 1;
    } else if (C < 0x800) {
        G.Bytes[0] = static_cast<char>(0xC0 | (C >> 6));
        G.Bytes[1] = static_cast<char>(0x80 | (C & 0x3F));
        G.Length = 2;
    } else {
        G.Bytes[0] = static_cast<char>(0xE0 | (C >> 12));
        G.Bytes[1] = static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        G.Bytes[2] = static_cast<char>(0x80 | (C & 0x3F));
        G.Length = 3;
    }
    return G;
}

constexpr std::array<TUtf8Glyph, 256> MakeUtf8Table() {
    std::array<TUtf8Glyph, 256> T{};
    for (int B = 0; B < 256; ++B)
        T[static_cast<size_t>(B)] = Encode(Glyph(B));
    return T;
}

constexpr std::array<TUtf8Glyph, 256> Utf8Table = MakeUtf8Table();

// The look-alikes are indexed without a bounds check, so a missing or extra character must stop
// the build.
static_assert(LowAscii.size() == 32 && HighAscii.size() == 128);

} // namespace

char32_t Cp437ToUnicode(uint8_t B) {
    return Glyph(B);
}

int UnicodeToCp437(char32_t C) {
    if (C >= 0x20 && C < 0x7F)
        return static_cast<int>(C);
    // Greek letters that code page 437 shows with a look-alike glyph.
    if (C == 0x03B2)
        return 0xE1; // beta as sharp s
    if (C == 0x03BC)
        return 0xE6; // mu as micro sign
    // Byte 0 is left out because its glyph U+0020 was answered above, as were 32 to 126. A control
    // code point such as U+0007 equals no glyph and gives -1, while U+2302 gives 127.
    for (int B = 1; B < 256; ++B)
        if ((B < 0x20 || B >= 0x7F) && Glyph(B) == C)
            return B;
    return -1;
}

std::string_view Cp437Utf8(uint8_t B) {
    // A reference, since the returned view points into the table; a local copy would leave it
    // dangling.
    const TUtf8Glyph &G = Utf8Table[B];
    return {G.Bytes.data(), G.Length};
}

char Cp437Ascii(uint8_t B) {
    if (B < 32)
        return LowAscii[B];
    if (B == 127)
        return '^';
    if (B < 128)
        return static_cast<char>(B);
    return HighAscii[static_cast<size_t>(B - 128)];
}
