#include "tv/platform/colour_codes.h"

#include <array>
#include <cstdint>

#include "tv/platform/control_sequence.h"

namespace {

// PC colours count blue as 1 and red as 4; ANSI the other way round.
int AnsiColour(int Pc) {
    return (Pc & 0x0A) | ((Pc & 1) << 2) | ((Pc & 4) >> 2);
}

// The PC's sixteen colours as the classic colour screen shows them.
constexpr std::array<uint32_t, 16> PcRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Entries 0 to 15 of the standard palette (xterm's own, which libvterm, st, urxvt, kitty and
// PuTTY share for 0 and 15), by ANSI number.
constexpr std::array<uint32_t, 16> StandardRgb = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Entries 16 to 255 of the 256-colour palette, which terminals agree on: a 6 x 6 x 6 cube, then
// 24 greys.
constexpr uint32_t PaletteRgb(int Index) {
    constexpr std::array<uint32_t, 6> Levels = {0, 95, 135, 175, 215, 255};
    if (Index >= 232) {
        const uint32_t Grey = 8 + 10 * static_cast<uint32_t>(Index - 232);
        return Grey << 16 | Grey << 8 | Grey;
    }
    const int Cube = Index - 16;
    return Levels[static_cast<size_t>(Cube / 36)] << 16 |
           Levels[static_cast<size_t>(Cube / 6 % 6)] << 8 | Levels[static_cast<size_t>(Cube % 6)];
}

constexpr uint32_t Distance(uint32_t A, uint32_t B) {
    uint32_t Sum = 0;
    for (int Shift : {16, 8, 0}) {
        const int D = static_cast<int>(A >> Shift & 0xFF) - static_cast<int>(B >> Shift & 0xFF);
        Sum += static_cast<uint32_t>(D * D);
    }
    return Sum;
}

// The palette entry from 16 on nearest to each PC colour.
constexpr std::array<int, 16> PcPaletteIndex = [] {
    std::array<int, 16> Index{};
    for (size_t Pc = 0; Pc < PcRgb.size(); ++Pc) {
        int Best = 16;
        for (int I = 17; I < 256; ++I)
            if (Distance(PaletteRgb(I), PcRgb[Pc]) < Distance(PaletteRgb(Best), PcRgb[Pc]))
                Best = I;
        Index[Pc] = Best;
    }
    return Index;
}();

// The 16-colour code: 30 to 37 and 90 to 97, or 40 to 47 and 100 to 107.
void AppendSixteen(std::string &Params, int Ansi, bool Background) {
    AppendNumber(Params, (Background ? 40 : 30) + (Ansi < 8 ? Ansi : 60 + Ansi - 8));
}

} // namespace

void AppendColourParams(std::string &Params, int Pc, bool Background, TColourDepth Depth) {
    const int Ansi = AnsiColour(Pc);
    const uint32_t Rgb = PcRgb[static_cast<size_t>(Pc)];
    if (Depth == TColourDepth::Sixteen || StandardRgb[static_cast<size_t>(Ansi)] == Rgb) {
        AppendSixteen(Params, Ansi, Background);
        return;
    }
    Params += Background ? "48;" : "38;";
    if (Depth == TColourDepth::Direct) {
        Params += "2;";
        AppendNumber(Params, static_cast<int>(Rgb >> 16));
        Params += ';';
        AppendNumber(Params, static_cast<int>(Rgb >> 8 & 0xFF));
        Params += ';';
        AppendNumber(Params, static_cast<int>(Rgb & 0xFF));
    } else {
        Params += "5;";
        AppendNumber(Params, PcPaletteIndex[static_cast<size_t>(Pc)]);
    }
}
