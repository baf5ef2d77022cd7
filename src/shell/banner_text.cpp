/*
 * MakeBannerTexts builds the row and tile strings once from the text; BannerLine then cuts the
 * line of a given row out of the tile.
 */
#include "shell/banner_text.h"

#include <algorithm>

TBannerTexts MakeBannerTexts(std::string_view Text) {
    Text = Text.substr(0, std::min(Text.size(), BannerRowWidth));
    TBannerTexts Result{std::string(Text), std::string(Text)};
    if (Text.empty())
        return Result;
    // Both grow in the same pass, so the tile always holds whole copies.
    while (Result.RowText.size() < BannerRowWidth) {
        // With the 15-character banner the fifth append brings both to 90: the row is cut to 80,
        // the tile keeps 90.
        Result.RowText.append(Text);
        Result.RowText.resize(std::min(Result.RowText.size(), BannerRowWidth));
        Result.TileText.append(Text);
        Result.TileText.resize(std::min(Result.TileText.size(), BannerTileLimit));
    }
    return Result;
}

std::string BannerLine(std::string_view TileText, std::size_t RowLength, int Row) {
    const auto Shift = static_cast<std::size_t>(std::max(Row, 0));
    std::string Line;
    // substr throws when Shift exceeds the tile's length; from that length on, the append below
    // supplies the whole tile.
    if (Shift < TileText.size())
        Line = TileText.substr(Shift, RowLength);
    Line.append(TileText.substr(0, std::min(Shift, TileText.size())));
    Line.resize(std::min(Line.size(), BannerTileLimit));
    return Line;
}
