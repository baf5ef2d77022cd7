/*
 * Breaks a text into rows that fit a width and draws them into a view, one row per line.
 * DrawWrapped wraps anew at each call, so a changed Text or Size shows at the next draw. The rows
 * are views into the caller's characters, so they must not outlive that text or a change of it.
 */
#include "tv/static_text.h"

#include <algorithm>
#include <vector>

namespace {
constexpr char CentreMark = '\x03';
} // namespace

std::vector<std::string_view> WrapRows(std::string_view Text, int Width) {
    std::vector<std::string_view> Rows;
    if (Width <= 0)
        return Rows;
    const auto W = static_cast<size_t>(Width);
    while (!Text.empty()) {
        size_t Break = Text.find('\n');
        std::string_view Para = Text.substr(0, Break);
        Text = Break == std::string_view::npos ? std::string_view{} : Text.substr(Break + 1);
        // Runs at least once, so an empty paragraph still gives a row: "a\n\nb" makes three.
        do {
            if (Para.size() <= W) {
                Rows.push_back(Para);
                break;
            }
            // The search includes index W, since a blank just past the row is dropped: at Width 5,
            // "hello world" is cut at 5 into "hello" and "world".
            size_t Cut = Para.rfind(' ', W);
            if (Cut == std::string_view::npos || Cut == 0) {
                Rows.push_back(Para.substr(0, W));
                Para.remove_prefix(W);
            } else {
                Rows.push_back(Para.substr(0, Cut));
                Para.remove_prefix(Cut + 1);
            }
        } while (!Para.empty());
    }
    return Rows;
}

TStaticText::TStaticText(const TRect &Bounds, std::string_view AText)
    : TView(Bounds), Text(AText) {}

void TStaticText::DrawWrapped(uint8_t Color, int Indent) {
    TDrawBuffer B;
    std::vector<std::string_view> Rows = WrapRows(Text, Size.X - Indent);
    for (int Y = 0; Y < Size.Y; ++Y) {
        B.MoveChar(0, ' ', Color, Size.X);
        if (static_cast<size_t>(Y) < Rows.size()) {
            std::string_view Row = Rows[static_cast<size_t>(Y)];
            int X = Indent;
            if (!Row.empty() && Row.front() == CentreMark) {
                Row.remove_prefix(1);
                X = Indent + std::max(0, (Size.X - Indent - static_cast<int>(Row.size())) / 2);
            }
            B.MoveStr(X, Row, Color);
        }
        WriteLine(0, Y, Size.X, 1, B);
    }
}

void TStaticText::Draw() {
    DrawWrapped(static_cast<uint8_t>(GetColor(1)), 0);
}

TPalette TStaticText::GetPalette() const {
    static constexpr char P[] = {6};
    return {P, sizeof P};
}
