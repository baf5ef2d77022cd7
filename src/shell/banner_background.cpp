#include "shell/banner_background.h"

#include <algorithm>

#include "shell/banner_text.h"
#include "tv/draw_buffer.h"

TBannerBackground::TBannerBackground(const TRect &Bounds, std::string_view Text)
    : TBackground(Bounds, ' ') {
    TBannerTexts Texts = MakeBannerTexts(Text);
    RowText = std::move(Texts.RowText);
    TileText = std::move(Texts.TileText);
}

void TBannerBackground::Draw() {
    const auto Color = static_cast<uint8_t>(GetColor(1));
    const int Width = std::max(Size.X, 0);
    const std::size_t Tile = TileText.size();
    for (int Row = 0; Row < Size.Y; ++Row) {
        std::string Line = BannerLine(TileText, RowText.size(), Row);
        // Beyond its first RowText columns a row goes on repeating the text it shows there (the
        // line's own tail would break the bands): each column shows the one a text length to
        // its left. The tile holds whole copies, so that is the tile read on from the row's
        // shift (none from row Tile on, whose line is the tile unshifted).
        Line.resize(std::min(Line.size(), RowText.size()));
        const auto Shift = static_cast<std::size_t>(Row) < Tile ? static_cast<std::size_t>(Row) : 0;
        for (auto X = Line.size(); Tile > 0 && X < static_cast<std::size_t>(Width); ++X)
            Line.push_back(TileText[(Shift + X) % Tile]);
        Line.resize(static_cast<std::size_t>(Width), ' ');
        for (int X = 0; X < Width; X += MaxViewWidth) {
            const int Count = std::min(Width - X, MaxViewWidth);
            TDrawBuffer Buffer;
            Buffer.MoveStr(0, std::string_view(Line).substr(static_cast<std::size_t>(X)), Color);
            WriteLine(X, Row, Count, 1, Buffer);
        }
    }
}
