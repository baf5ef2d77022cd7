/*
 * Interprets terminal output byte by byte and keeps the resulting characters in a grid, without
 * colours or attributes. Feed drives a state machine whose state outlives the call, so a sequence
 * or a UTF-8 character may be split between chunks. Plain bytes pass through Ground to Print; the
 * text of a sequence gathers in Seq until CsiFinal or OscEnd acts on it. Answers to queries are
 * appended to Replies, which the caller has to send back to the program. RowText turns the grid
 * into UTF-8 again, and Contains and Dump build on it.
 */
#include "screen_model.h"

#include <algorithm>
#include <charconv>

namespace {

// The DEC special graphics set, as xterm shows it after ESC ( 0.
char32_t DecGraphic(char32_t Ch) {
    switch (Ch) {
    case 'j':
        return U'┘';
    case 'k':
        return U'┐';
    case 'l':
        return U'┌';
    case 'm':
        return U'└';
    case 'n':
        return U'┼';
    case 'q':
        return U'─';
    case 't':
        return U'├';
    case 'u':
        return U'┤';
    case 'v':
        return U'┴';
    case 'w':
        return U'┬';
    case 'x':
        return U'│';
    case 'a':
        return U'▒';
    case '`':
        return U'◆';
    case '~':
        return U'·';
    case '0':
        return U'█';
    // Characters outside the table keep their own shape even while line drawing is on.
    default:
        return Ch;
    }
}

void AppendUtf8(std::string &Out, char32_t C) {
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

} // namespace

// The grid starts blank, stored row by row, and the scrolling region covers the whole height.
TScreenModel::TScreenModel(int Width, int Height)
    : W(Width), H(Height), Cells(static_cast<size_t>(Width * Height), U' '), Bottom(Height - 1) {}

void TScreenModel::Feed(std::string_view Bytes, std::string &Replies) {
    for (char C : Bytes) {
        const auto B = static_cast<uint8_t>(C);
        switch (State) {
        case TState::Ground:
            if (B == 0x1B) {
                State = TState::Esc;
                // An escape cuts off an unfinished UTF-8 character, so that a later continuation
                // byte cannot complete it.
                Utf8Left = 0;
            } else if (B < 0x20 || B == 0x7F) {
                Control(B, Replies);
            } else {
                Ground(B);
            }
            break;
        case TState::Esc:
            // Cleared at the start of a sequence rather than after a CSI, because Param still
            // reads Seq while CsiFinal runs.
            Seq.clear();
            if (B == '[') {
                State = TState::Csi;
            } else if (B == ']') {
                State = TState::Osc;
            } else if (B == 'P' || B == '_' || B == '^' || B == 'X') {
                // The contents of these strings are skipped. After an escape only a backslash ends
                // them; another byte leads back into the string.
                State = TState::Str;
            } else if (B >= 0x20 && B <= 0x2F) {
                Intermediate = B;
                State = TState::EscIntermediate;
            } else {
                State = TState::Ground;
                EscFinal(B);
            }
            break;
        case TState::EscIntermediate:
            // ESC ( 0 turns line drawing on and another set, as in ESC ( B, turns it off. For
            // other intermediates the byte is swallowed, so it does not show up as text.
            if (Intermediate == '(')
                LineDrawing = B == '0';
            State = TState::Ground;
            break;
        case TState::Csi:
            if (B >= 0x40 && B <= 0x7E) {
                State = TState::Ground;
                CsiFinal(B, Replies);
            } else if (B == 0x1B) {
                State = TState::Esc;
            } else if (B >= 0x20) {
                Seq += static_cast<char>(B);
            } else {
                // A control character inside a CSI acts at once and the sequence then goes on, as
                // on a real terminal.
                Control(B, Replies);
            }
            break;
        case TState::Osc:
            if (B == 0x07) {
                State = TState::Ground;
                OscEnd(Replies);
            } else if (B == 0x1B) {
                State = TState::OscEsc;
            } else {
                Seq += static_cast<char>(B);
            }
            break;
        case TState::OscEsc:
            State = TState::Ground;
            OscEnd(Replies);
            if (B != '\\')
                EscFinal(B);
            break;
        case TState::Str:
            if (B == 0x1B)
                State = TState::StrEsc;
            if (B == 0x07)
                State = TState::Ground;
            break;
        case TState::StrEsc:
            State = B == '\\' ? TState::Ground : TState::Str;
            break;
        }
    }
}

// Decodes UTF-8 across calls: E2 94 80 starts with 0x02 and two bytes to come, grows to 0x94 and
// then to 0x2500, which is printed as one character.
void TScreenModel::Ground(uint8_t B) {
    if (Utf8Left > 0 && (B & 0xC0) == 0x80) {
        Utf8Char = (Utf8Char << 6) | (B & 0x3F);
        if (--Utf8Left == 0)
            Print(Utf8Char);
        return;
    }
    // A byte that does not continue an unfinished character drops it without printing anything,
    // and is then read as a new start.
    Utf8Left = 0;
    if (B < 0x80) {
        Print(LineDrawing ? DecGraphic(B) : B);
    } else if ((B & 0xE0) == 0xC0) {
        Utf8Char = B & 0x1F;
        Utf8Left = 1;
    } else if ((B & 0xF0) == 0xE0) {
        Utf8Char = B & 0x0F;
        Utf8Left = 2;
    } else if ((B & 0xF8) == 0xF0) {
        Utf8Char = B & 0x07;
        Utf8Left = 3;
    } else {
        // A stray continuation byte or an impossible lead byte still takes one cell, as the
        // replacement character.
        Print(U'\uFFFD');
    }
}

// Wrapping is put off until the next character. On 80 columns the 80th character leaves the cursor
// in column 79, and only the 81st moves to the next row, so filling the bottom right cell does not
// scroll by itself.
void TScreenModel::Print(char32_t Ch) {
    if (PendingWrap) {
        PendingWrap = false;
        CurX = 0;
        LineFeed();
    }
    Cell(CurX, CurY) = Ch;
    // Remembered for CSI b, which repeats the last printed character.
    Last = Ch;
    if (CurX == W - 1) {
        PendingWrap = true;
    } else {
        ++CurX;
    }
}

void TScreenModel::Control(uint8_t B, std::string &) {
    switch (B) {
    case '\r':
        CurX = 0;
        PendingWrap = false;
        break;
    case '\n':
    case 0x0B:
    case 0x0C:
        LineFeed();
        break;
    case '\b':
        CurX = std::max(0, CurX - 1);
        PendingWrap = false;
        break;
    case '\t':
        // Stops lie every 8 columns: from column 3 to 8, from 8 to 16, and from 78 on an 80-column
        // screen to the last column, 79.
        CurX = std::min(W - 1, (CurX / 8 + 1) * 8);
        break;
    case 0x0E:
        LineDrawing = true;
        break; // SO: shift to G1, line drawing for ncurses' acsc
    case 0x0F:
        LineDrawing = false;
        break; // SI
    default:
        break;
    }
}

void TScreenModel::EscFinal(uint8_t B) {
    switch (B) {
    case '7':
        SavedX = CurX;
        SavedY = CurY;
        break;
    case '8':
        CurX = SavedX;
        CurY = SavedY;
        PendingWrap = false;
        break;
    case 'D':
        LineFeed();
        break;
    case 'E':
        CurX = 0;
        LineFeed();
        break;
    // Moves up one row; on the top row of the region the text moves down instead and the cursor
    // stays.
    case 'M':
        if (CurY == Top)
            ScrollDown(Top, Bottom, 1);
        else
            CurY = std::max(0, CurY - 1);
        break;
    case 'c':
        std::fill(Cells.begin(), Cells.end(), U' ');
        CurX = CurY = 0;
        break;
    default:
        break;
    }
}

// Returns the parameter at index I, counted from 0, after skipping a private prefix: for
// "?1049;25" index 1 gives 25. A missing, empty or zero parameter gives Default, so ";7" with a
// default of 1 reads as 1 and 7.
int TScreenModel::Param(size_t I, int Default) const {
    size_t Start = 0;
    while (Start < Seq.size() && (Seq[Start] < '0' || Seq[Start] > ';'))
        ++Start;
    std::string_view P(Seq);
    P.remove_prefix(Start);
    for (size_t N = 0; N < I; ++N) {
        const size_t Semi = P.find(';');
        if (Semi == std::string_view::npos)
            return Default;
        P.remove_prefix(Semi + 1);
    }
    int Value = 0;
    const auto [Ptr, Ec] = std::from_chars(P.data(), P.data() + P.size(), Value);
    if (Ec != std::errc() || Ptr == P.data() || Value == 0)
        return Default;
    return Value;
}

void TScreenModel::CsiFinal(uint8_t F, std::string &Replies) {
    const char Prefix = Seq.empty() ? '\0' : Seq[0];
    const bool Private = Prefix == '?' || Prefix == '>' || Prefix == '=' || Prefix == '<';
    const bool HasIntermediate = !Seq.empty() && Seq.back() >= 0x20 && Seq.back() <= 0x2F;
    // The count for movements and edits, at least 1 when left out or zero. Commands for which 0
    // has its own meaning read the parameter again with a default of 0.
    const int N = Param(0, 1);
    PendingWrap = false;
    if (HasIntermediate) {
        // DECRQM and friends: a query that xterm answers; say "not recognised".
        if (F == 'p' && Seq.back() == '$') {
            ++QueryCount;
            // The reply repeats the question without its "$": "?2026$" is answered with
            // "?2026;0$y".
            Replies += "\x1b[" + Seq.substr(0, Seq.size() - 1) + ";0$y";
        }
        return;
    }
    if (Private) {
        if (Prefix == '?' && (F == 'h' || F == 'l')) {
            // One sequence may carry several modes: "?1;1049" handles 1, then 1049, and the
            // missing third gives -1 and ends the loop.
            for (size_t I = 0;; ++I) {
                const int Mode = Param(I, -1);
                if (Mode < 0)
                    break;
                if (Mode == 1)
                    AppCursor = F == 'h';
                // Entering and leaving the alternate screen both blank the text, since one grid
                // serves for both screens.
                if (Mode == 1049 || Mode == 47 || Mode == 1047) {
                    std::fill(Cells.begin(), Cells.end(), U' ');
                }
            }
        } else if (Prefix == '>' && F == 'c') {
            ++QueryCount;
            Replies += "\x1b[>41;380;0c";
        } else if (Prefix == '>' && F == 'q') {
            ++QueryCount;
            Replies += "\x1bP>|xterm(380)\x1b\\";
        } else if (Prefix == '?' && F == 'n') {
            ++QueryCount;
            // Positions are reported from 1, while the cursor is kept from 0.
            Replies += "\x1b[?" + std::to_string(CurY + 1) + ";" + std::to_string(CurX + 1) + "R";
        }
        return;
    }
    switch (F) {
    case 'H':
    case 'f':
        // Clamping sends a position such as 999;999 to the last cell, so a program can learn the
        // screen size by asking for the cursor afterwards.
        CurY = std::clamp(Param(0, 1) - 1, 0, H - 1);
        CurX = std::clamp(Param(1, 1) - 1, 0, W - 1);
        break;
    case 'A':
        CurY = std::max(0, CurY - N);
        break;
    case 'B':
        CurY = std::min(H - 1, CurY + N);
        break;
    case 'C':
        CurX = std::min(W - 1, CurX + N);
        break;
    case 'D':
        CurX = std::max(0, CurX - N);
        break;
    case 'E':
        CurX = 0;
        CurY = std::min(H - 1, CurY + N);
        break;
    case 'F':
        CurX = 0;
        CurY = std::max(0, CurY - N);
        break;
    case 'G':
    case '`':
        CurX = std::clamp(N - 1, 0, W - 1);
        break;
    case 'd':
        CurY = std::clamp(N - 1, 0, H - 1);
        break;
    case 'K': {
        // Read with a default of 0, as N would turn a plain CSI K into mode 1 and erase the wrong
        // side of the cursor.
        const int Mode = Param(0, 0);
        if (Mode == 0)
            Erase(CurX, CurY, W, CurY);
        else if (Mode == 1)
            Erase(0, CurY, CurX + 1, CurY);
        else
            Erase(0, CurY, W, CurY);
        break;
    }
    case 'J': {
        const int Mode = Param(0, 0);
        if (Mode == 0)
            Erase(CurX, CurY, W, H - 1);
        else if (Mode == 1)
            Erase(0, 0, CurX + 1, CurY);
        else
            std::fill(Cells.begin(), Cells.end(), U' ');
        break;
    }
    case 'X':
        Erase(CurX, CurY, std::min(W, CurX + N), CurY);
        break;
    case '@':
        // Goes from right to left so that each cell is read before it is overwritten: inserting
        // one blank at column 2 of "abcdef" in a 6-column row gives "ab cde".
        for (int X = W - 1; X >= CurX; --X)
            Cell(X, CurY) = X - N >= CurX ? Cell(X - N, CurY) : U' ';
        break;
    case 'P':
        // Deleting pulls cells leftwards, so the loop has to run the other way from inserting.
        for (int X = CurX; X < W; ++X)
            Cell(X, CurY) = X + N < W ? Cell(X + N, CurY) : U' ';
        break;
    case 'L':
        // Rows are inserted only with the cursor inside the region. The cursor's row acts as the
        // top of the scroll, so the rows above it stay.
        if (CurY >= Top && CurY <= Bottom)
            ScrollDown(CurY, Bottom, N);
        break;
    case 'M':
        if (CurY >= Top && CurY <= Bottom)
            ScrollUp(CurY, Bottom, N);
        break;
    case 'S':
        ScrollUp(Top, Bottom, N);
        break;
    case 'T':
        ScrollDown(Top, Bottom, N);
        break;
    case 'b':
        // Goes through Print, so a long repeat wraps and scrolls like typed text.
        for (int I = 0; I < N; ++I)
            Print(Last);
        break;
    case 'r':
        // "5;20" gives rows 4 to 19, and no parameters give the whole screen. Bottom is clamped to
        // at least Top, so the region has one row or more, which the scrolling loops rely on.
        Top = std::clamp(Param(0, 1) - 1, 0, H - 1);
        Bottom = std::clamp(Param(1, H) - 1, Top, H - 1);
        CurX = CurY = 0;
        break;
    case 's':
        SavedX = CurX;
        SavedY = CurY;
        break;
    case 'u':
        CurX = SavedX;
        CurY = SavedY;
        break;
    case 'n':
        if (Param(0, 0) == 6) {
            ++QueryCount;
            Replies += "\x1b[" + std::to_string(CurY + 1) + ";" + std::to_string(CurX + 1) + "R";
        } else if (Param(0, 0) == 5) {
            ++QueryCount;
            Replies += "\x1b[0n";
        }
        break;
    case 'c':
        ++QueryCount;
        Replies += "\x1b[?64;1;2;6;9;15;18;21;22c";
        break;
    case 't':
        if (Param(0, 0) == 18) {
            ++QueryCount;
            Replies += "\x1b[8;" + std::to_string(H) + ";" + std::to_string(W) + "t";
        }
        break;
    default:
        break; // SGR, modes and the rest change no text
    }
}

// "11;?" loses its question mark and comes back as "11;rgb:0000/0000/0000", so black is the answer
// whichever colour is asked for. Other strings, such as titles, are dropped.
void TScreenModel::OscEnd(std::string &Replies) {
    // Colour queries: OSC 10/11/4 with "?" as the value.
    if (Seq.size() >= 2 && Seq.substr(Seq.size() - 2) == ";?") {
        ++QueryCount;
        Replies += "\x1b]" + Seq.substr(0, Seq.size() - 1) + "rgb:0000/0000/0000\x1b\\";
    }
    Seq.clear();
}

// Scrolls only from the region's last row. Below the region the cursor moves down to the last
// screen row and stops there without scrolling.
void TScreenModel::LineFeed() {
    if (CurY == Bottom) {
        ScrollUp(Top, Bottom, 1);
    } else if (CurY < H - 1) {
        ++CurY;
    }
}

// Works from the top row down, because each row takes its text from one further down that must not
// be overwritten yet. A Count as large as the region blanks it.
void TScreenModel::ScrollUp(int From, int To, int Count) {
    for (int Y = From; Y <= To; ++Y) {
        for (int X = 0; X < W; ++X)
            Cell(X, Y) = Y + Count <= To ? Cell(X, Y + Count) : U' ';
    }
}

// The mirror of ScrollUp: it works from the bottom row up, so the source rows above are still
// intact.
void TScreenModel::ScrollDown(int From, int To, int Count) {
    for (int Y = To; Y >= From; --Y) {
        for (int X = 0; X < W; ++X)
            Cell(X, Y) = Y - Count >= From ? Cell(X, Y - Count) : U' ';
    }
}

// Clears like a text selection: the first row from X0, the last row up to X1 and the rows between
// in full. When Y0 equals Y1 both bounds apply to the same row.
void TScreenModel::Erase(int X0, int Y0, int X1, int Y1) {
    for (int Y = Y0; Y <= Y1; ++Y) {
        const int From = Y == Y0 ? X0 : 0;
        const int To = Y == Y1 ? X1 : W;
        for (int X = From; X < To; ++X)
            Cell(X, Y) = U' ';
    }
}

std::string TScreenModel::RowText(int Y) const {
    std::string Out;
    int End = W;
    // Erased cells and printed spaces are both stored as a blank, so trailing spaces the program
    // wrote are dropped too.
    while (End > 0 && Cells[static_cast<size_t>(Y * W + End - 1)] == U' ')
        --End;
    for (int X = 0; X < End; ++X)
        AppendUtf8(Out, Cells[static_cast<size_t>(Y * W + X)]);
    return Out;
}

// Searches row by row, so text that wraps onto the next row is not found.
bool TScreenModel::Contains(std::string_view Utf8) const {
    for (int Y = 0; Y < H; ++Y) {
        if (RowText(Y).find(Utf8) != std::string::npos)
            return true;
    }
    return false;
}

// Blank rows stay as empty lines, so the number of lines equals the screen height.
std::string TScreenModel::Dump() const {
    std::string Out;
    for (int Y = 0; Y < H; ++Y)
        Out += RowText(Y) + "\n";
    return Out;
}
