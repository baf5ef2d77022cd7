#pragma once
// A small terminal emulator for the benchmark: it keeps the text of an xterm-like screen, so
// that the benchmark can tell when a frame is complete, and it answers the queries a real
// terminal answers (cursor position, device attributes, colours), counting them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TScreenModel {
public:
    TScreenModel(int Width, int Height);

    // Interprets the program's output; what a terminal would answer is appended to Replies.
    void Feed(std::string_view Bytes, std::string &Replies);

    std::string RowText(int Y) const; // UTF-8, trailing blanks dropped
    bool Contains(std::string_view Utf8) const;
    std::string Dump() const;
    int Queries() const { return QueryCount; }
    // True while the program has asked for application cursor keys (DECCKM).
    bool AppCursorKeys() const { return AppCursor; }

private:
    enum class TState { Ground, Esc, EscIntermediate, Csi, Osc, OscEsc, Str, StrEsc };

    void Ground(uint8_t Byte);
    void Print(char32_t Ch);
    void Control(uint8_t Byte, std::string &Replies);
    void EscFinal(uint8_t Byte);
    void CsiFinal(uint8_t Final, std::string &Replies);
    void OscEnd(std::string &Replies);
    int Param(size_t I, int Default) const;
    void LineFeed();
    void ScrollUp(int Top, int Bottom, int Count);
    void ScrollDown(int Top, int Bottom, int Count);
    void Erase(int X0, int Y0, int X1, int Y1); // inclusive start, exclusive end, row-major
    char32_t &Cell(int X, int Y) { return Cells[static_cast<size_t>(Y * W + X)]; }

    int W, H;
    std::vector<char32_t> Cells;
    int CurX = 0, CurY = 0, SavedX = 0, SavedY = 0;
    int Top = 0, Bottom; // scrolling region, inclusive
    bool PendingWrap = false;
    bool AppCursor = false;
    bool LineDrawing = false;
    char32_t Last = ' ';
    TState State = TState::Ground;
    std::string Seq; // parameters of the CSI or the text of the OSC being read
    uint8_t Intermediate = 0;
    char32_t Utf8Char = 0;
    int Utf8Left = 0;
    int QueryCount = 0;
};
