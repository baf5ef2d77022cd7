// The renderer's cursor moves: the shortest of a position, a move along the row or up and down
// it (relative, to a column, by a carriage return or line feed, or combined), and writing the
// cells in between again where they show as they are in the colours set.

#include <string>

#include "tv/platform/control_sequence.h"
#include "tv/platform/screen_renderer.h"

namespace {

std::string CursorPosition(int X, int Y) {
    std::string S{'\x1b', '['};
    if (X != 0 || Y != 0)
        AppendNumber(S, Y + 1);
    if (X != 0) {
        S += ';';
        AppendNumber(S, X + 1);
    }
    S += 'H';
    return S;
}

// The shortest move within a row from column From (-1 where not known) to X.
std::string Along(int From, int X) {
    if (From == X)
        return {};
    std::string Best = X == 0 ? std::string("\r") : Csi(X, 'C', "\r");
    auto Consider = [&Best](std::string S) {
        if (S.size() < Best.size())
            Best = std::move(S);
    };
    if (From >= 0 && X > From)
        Best = Csi(X - From, 'C');
    if (From > X) {
        Best = Csi(From - X, 'D');
        if (From - X <= 2)
            Consider(std::string(static_cast<size_t>(From - X), '\b'));
    }
    Consider(X == 0 ? std::string("\r") : Csi(X, 'C', "\r"));
    Consider(Csi(X + 1, 'G'));
    return Best;
}

} // namespace

void TScreenRenderer::MoveTo(TWire &W, int X, int Y, const TScreen &Screen, std::string &Out,
                             TBlankColours *Blanks, bool Rewrite) const {
    if (X == W.X && Y == W.Y)
        return;
    std::string Best = CursorPosition(X, Y);
    bool Rewrites = false; // Best writes the cells in between again
    auto Consider = [&Best, &Rewrites](std::string S) {
        if (S.size() < Best.size()) {
            Best = std::move(S);
            Rewrites = false;
        }
    };
    if (Y == W.Y) {
        Consider(Along(W.X, X));
        if (Rewrite && W.X >= 0 && X > W.X) {
            // Rewriting the cells in between may be shorter than a move.
            std::string Again;
            for (int Col = W.X; Col < X && Again.size() < Best.size(); ++Col) {
                const TCell Cell = Screen.At(Col, Y);
                if (!Matches(W, Cell)) {
                    Again.assign(Best.size(), ' ');
                    break;
                }
                Again += Glyph(Cell.Char);
            }
            if (Again.size() < Best.size()) {
                Best = std::move(Again);
                Rewrites = true;
            }
        }
    } else if (W.Y >= 0) {
        // Up or down, then along the row: a line feed moves straight down one row (output is
        // not post-processed), CUU and CUD any number of rows, VPA to a row; often shorter
        // than a position.
        const std::string Row = Along(W.X, X);
        if (Y == W.Y + 1)
            Consider("\n" + Row);
        Consider((Y > W.Y ? Csi(Y - W.Y, 'B') : Csi(W.Y - Y, 'A')) + Row);
        Consider(Csi(Y + 1, 'd') + Row);
    }
    if (Rewrites && Blanks != nullptr)
        for (int Col = W.X; Col < X; ++Col)
            Blanks->push_back({CellIndex(Col, Y), W.Sgr.Fg});
    Out += Best;
    W.X = X;
    W.Y = Y;
}
