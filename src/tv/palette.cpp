#include "tv/palette.h"

#include <array>

#include "tv/program.h"

namespace {
constexpr int AppSize = AppDialogBase + DialogPaletteSize;

// One row per application entry: Color, black-and-white, monochrome.
struct TLook {
    uint8_t Color, BlackWhite, Mono;
};

constexpr std::array<TLook, AppSize> Looks = {{
    {0x71, 0x70, 0x70}, // 1 desktop
    {0x70, 0x70, 0x07}, // 2 menu bar normal
    {0x74, 0x7F, 0x0F}, // 3 menu bar shortcut
    {0x70, 0x70, 0x07}, // 4 status line normal
    {0x74, 0x7F, 0x0F}, // 5 status line shortcut
    {0x70, 0x70, 0x70}, // 6 spare
    {0x70, 0x70, 0x70}, // 7 spare
    {0x70, 0x70, 0x70}, // 8 spare
    // The dialog palette's entries.
    {0x70, 0x70, 0x70}, // 1 frame passive (also the interior)
    {0x7F, 0x7F, 0x70}, // 2 frame active
    {0x7A, 0x7F, 0x70}, // 3 frame icons
    {0x71, 0x07, 0x07}, // 4 scroll bar page
    {0x71, 0x07, 0x07}, // 5 scroll bar arrows
    {0x70, 0x70, 0x70}, // 6 static text
    {0x70, 0x70, 0x70}, // 7 label normal
    {0x7F, 0x7F, 0x70}, // 8 label highlighted
    {0x7E, 0x7F, 0x0F}, // 9 label shortcut
    {0x20, 0x07, 0x07}, // 10 button normal
    {0x2B, 0x0F, 0x07}, // 11 button default
    {0x2F, 0x0F, 0x0F}, // 12 button focused
    {0x78, 0x78, 0x70}, // 13 button disabled
    {0x2E, 0x0F, 0x0F}, // 14 button shortcut
    {0x70, 0x78, 0x70}, // 15 button shadow
    {0x30, 0x07, 0x07}, // 16 cluster normal
    {0x3F, 0x0F, 0x0F}, // 17 cluster highlighted (focused)
    {0x3E, 0x0F, 0x0F}, // 18 cluster shortcut
    {0x1F, 0x0F, 0x07}, // 19 input line text
    {0x2F, 0x70, 0x70}, // 20 input line selected text
    {0x1A, 0x0F, 0x07}, // 21 input line arrows
    {0x20, 0x07, 0x07}, // 22 history icon arrow
    {0x72, 0x70, 0x70}, // 23 history icon sides
    {0x1A, 0x0F, 0x07}, // 24 history window frame
    {0x31, 0x07, 0x07}, // 25 history window scroll bar
    {0x1F, 0x0F, 0x07}, // 26 history list text
    {0x2F, 0x70, 0x70}, // 27 history list highlighted row
    {0x2F, 0x70, 0x70}, // 28 history list selected
    {0x1A, 0x0F, 0x07}, // 29 list divider
    {0x30, 0x07, 0x07}, // 30 info pane
    {0x38, 0x08, 0x70}, // 31 cluster disabled
    {0x70, 0x70, 0x70}, // 32 reserved
}};

template <uint8_t TLook::*Field> constexpr std::array<char, AppSize> Column() {
    std::array<char, AppSize> A{};
    for (size_t I = 0; I < A.size(); ++I)
        A[I] = static_cast<char>(Looks[I].*Field);
    return A;
}

constexpr auto ColorPalette = Column<&TLook::Color>();
constexpr auto BlackWhitePalette = Column<&TLook::BlackWhite>();
constexpr auto MonoPalette = Column<&TLook::Mono>();

constexpr std::array<char, DialogPaletteSize> DialogMap = [] {
    std::array<char, DialogPaletteSize> A{};
    for (size_t I = 0; I < A.size(); ++I)
        A[I] = static_cast<char>(AppDialogBase + I + 1);
    return A;
}();
} // namespace

TPalette ApplicationPalette(TAppPalette Mode) {
    switch (Mode) {
    case TAppPalette::BlackWhite:
        return {BlackWhitePalette.data(), BlackWhitePalette.size()};
    case TAppPalette::Monochrome:
        return {MonoPalette.data(), MonoPalette.size()};
    case TAppPalette::Color:
        break;
    }
    return {ColorPalette.data(), ColorPalette.size()};
}

TPalette DialogPaletteMap() {
    return {DialogMap.data(), DialogMap.size()};
}
