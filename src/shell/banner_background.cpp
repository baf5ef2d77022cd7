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
        // A desktop wider than the line continues the bands in step with the row.
        for (auto x = Line.size(); Tile > 0 && x < static_cast<std::size_t>(Width); ++x)
            Line.push_back(TileText[(static_cast<std::size_t>(Row) + x) % Tile]);
        Line.resize(static_cast<std::size_t>(Width), ' ');
        for (int X = 0; X < Width; X += MaxViewWidth) {
            const int Count = std::min(Width - X, MaxViewWidth);
            TDrawBuffer Buffer;
            Buffer.MoveStr(0, std::string_view(Line).substr(static_cast<std::size_t>(X)), Color);
            WriteLine(X, Row, Count, 1, Buffer);
        }
    }
}
