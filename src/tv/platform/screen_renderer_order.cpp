// The order in which the renderer sends the pieces of changed cells: in rows, or where that
// is shorter, with the pieces of the colours the terminal has set first (many pieces), or in
// the cheapest order of all (few pieces), each of the pieces alone and of those joined across
// unchanged cells.

#include <algorithm>
#include <cstdint>

#include "tv/platform/screen_renderer.h"

// The pieces in another order: next, the first piece (from the cursor on, in rows) that needs
// none of the colours changed, where going there costs fewer bytes than the next piece in rows.
void TScreenRenderer::DrawFewestColourChanges(TWire &W, const std::vector<TPiece> &Pieces,
                                              const TScreen &Screen, std::string &Out,
                                              TBlankColours &Blanks) const {
    const size_t Count = Pieces.size();
    std::vector<bool> Done(Count, false);
    size_t InRows = 0; // the first piece not drawn, in rows
    std::string Scratch;
    auto Cost = [&](size_t I) {
        TWire Try = W;
        Scratch.clear();
        MoveTo(Try, Pieces[I].X, Pieces[I].Y, Screen, Scratch);
        SetColors(Try, Pieces[I].Look, Scratch);
        return Scratch.size();
    };
    for (size_t Drawn = 0; Drawn < Count; ++Drawn) {
        while (Done[InRows])
            ++InRows;
        size_t Next = InRows;
        size_t Same = Count, SameRank = Count;
        for (size_t I = InRows; I < Count; ++I) {
            if (Done[I] || !Matches(W, Pieces[I].Look))
                continue;
            const bool Ahead = Pieces[I].Y > W.Y || (Pieces[I].Y == W.Y && Pieces[I].X >= W.X);
            const size_t Rank = Ahead ? I : I + Count;
            if (Rank < SameRank) {
                Same = I;
                SameRank = Rank;
            }
        }
        if (Same != Count && Same != Next && Cost(Same) < Cost(Next))
            Next = Same;
        DrawPiece(W, Pieces[Next], Screen, Out, &Blanks);
        Done[Next] = true;
    }
}

// The order of few pieces that costs the fewest bytes, the cursor's last move to its cell
// included: each subset of the pieces drawn, ended by each of them, from the cheapest way to
// draw the rest of the subset before it. Held to a few pieces: 2^n n^2 tries.
void TScreenRenderer::DrawCheapestOrder(TWire &W, const std::vector<TPiece> &Pieces,
                                        const TScreen &Screen, std::string &Out,
                                        TBlankColours &Blanks) const {
    const size_t Count = Pieces.size();
    struct TBest {
        size_t Bytes = SIZE_MAX;
        TWire Wire;
        size_t Before = SIZE_MAX; // the piece drawn before the last, or SIZE_MAX for none
    };
    std::vector<TBest> Best((size_t{1} << Count) * Count);
    std::string Scratch;
    auto Try = [&](const TWire &From, size_t Piece, size_t Bytes, size_t Into, size_t Before) {
        TWire To = From;
        Scratch.clear();
        DrawPiece(To, Pieces[Piece], Screen, Scratch);
        TBest &Slot = Best[Into * Count + Piece];
        if (Bytes + Scratch.size() < Slot.Bytes)
            Slot = {Bytes + Scratch.size(), To, Before};
    };
    for (size_t I = 0; I < Count; ++I)
        Try(W, I, 0, size_t{1} << I, SIZE_MAX);
    for (size_t Set = 1; Set < (size_t{1} << Count); ++Set)
        for (size_t Last = 0; Last < Count; ++Last) {
            const TBest &From = Best[Set * Count + Last];
            if (From.Bytes == SIZE_MAX)
                continue;
            for (size_t Next = 0; Next < Count; ++Next)
                if ((Set & size_t{1} << Next) == 0)
                    Try(From.Wire, Next, From.Bytes, Set | size_t{1} << Next, Last);
        }
    const size_t All = (size_t{1} << Count) - 1;
    size_t Last = 0, Least = SIZE_MAX;
    for (size_t I = 0; I < Count; ++I)
        if (const size_t Bytes =
                Best[All * Count + I].Bytes + CursorMoveBytes(Best[All * Count + I].Wire, Screen);
            Bytes < Least) {
            Least = Bytes;
            Last = I;
        }
    std::vector<size_t> Order;
    for (size_t Set = All, Piece = Last; Piece != SIZE_MAX;) {
        Order.push_back(Piece);
        const size_t Before = Best[Set * Count + Piece].Before;
        Set &= ~(size_t{1} << Piece);
        Piece = Before;
    }
    for (auto It = Order.rbegin(); It != Order.rend(); ++It)
        DrawPiece(W, Pieces[*It], Screen, Out, &Blanks);
}

// The bytes of the cursor's move to its cell from where W leaves it.
size_t TScreenRenderer::CursorMoveBytes(TWire W, const TScreen &Screen) const {
    std::string Move;
    const TPoint P = Screen.CursorPos;
    if (P.X >= 0 && P.Y >= 0 && P.X < Size.X && P.Y < Size.Y)
        MoveTo(W, P.X, P.Y, Screen, Move);
    return Move.size();
}

void TScreenRenderer::DrawPieces(const TScreen &Screen, std::string &Out) {
    // The orders tried: in rows, the fewest colour changes, the cheapest of few pieces; each
    // of the pieces of changed cells alone and of those with the unchanged between them.
    std::string Best;
    TWire BestWire = Wire;
    TBlankColours BestBlanks;
    for (const TPiece &Piece : Pieces)
        DrawPiece(BestWire, Piece, Screen, Best, &BestBlanks);
    SendUnsentShifts(BestWire, Screen, Best);
    size_t BestBytes = Best.size() + CursorMoveBytes(BestWire, Screen);
    auto Consider = [&](auto Draw, const std::vector<TPiece> &Of) {
        TWire Other = Wire;
        std::string Drawn;
        TBlankColours Blanks;
        (this->*Draw)(Other, Of, Screen, Drawn, Blanks);
        SendUnsentShifts(Other, Screen, Drawn);
        if (const size_t Bytes = Drawn.size() + CursorMoveBytes(Other, Screen); Bytes < BestBytes) {
            BestBytes = Bytes;
            Best = std::move(Drawn);
            BestWire = Other;
            BestBlanks = std::move(Blanks);
        }
    };
    // Where no unchanged cells joined two pieces, the joined pieces are the same: searched once.
    const bool NoneJoined =
        std::equal(Pieces.begin(), Pieces.end(), Coarse.begin(), Coarse.end(),
                   [](const TPiece &A, const TPiece &B) { return A.FirstStep == B.FirstStep; });
    for (const std::vector<TPiece> *Of : {&Pieces, &Coarse}) {
        if (Of == &Coarse && NoneJoined)
            break;
        if (Of->size() > 1 && Of->size() <= MaxReordered)
            Consider(&TScreenRenderer::DrawFewestColourChanges, *Of);
        if (Of->size() > 1 && Of->size() <= MaxOrdered)
            Consider(&TScreenRenderer::DrawCheapestOrder, *Of);
    }
    Out += Best;
    Wire = BestWire;
    for (const auto &[Cell, Fg] : BestBlanks)
        BlankFg[Cell] = Fg;
}
