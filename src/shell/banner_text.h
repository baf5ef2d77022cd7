#pragma once
// The banner's text rows: the text tiled in whole copies and each desktop row shifted one
// character to the left of the row above, so the text runs in diagonal bands.

#include <cstddef>
#include <string>
#include <string_view>

// The banner shown on the desktop: 15 characters, the last a blank so copies stay apart.
inline constexpr std::string_view BannerText = " Tesh Door Cfg ";

constexpr std::size_t BannerRowWidth = 80;   // the width a row of whole copies must reach
constexpr std::size_t BannerTileLimit = 255; // the longest tile kept

struct TBannerTexts {
    std::string RowText;  // the text repeated and cut to 80 characters
    std::string TileText; // the text repeated as many whole times as RowText needed
};

// Builds both texts from at most the first 80 characters of Text. An empty text gives two
// empty texts (a repeat of nothing never reaches 80 characters).
TBannerTexts MakeBannerTexts(std::string_view Text);

// The line of desktop row Row (from 0): up to RowLength characters of TileText from its
// character Row + 1 on, then its first Row characters; cut to 255 characters.
std::string BannerLine(std::string_view TileText, std::size_t RowLength, int Row);
