#pragma once
// Turns the application's screen of cells into the fewest bytes that bring a terminal up to date:
// only the cells that changed since the last render, the cheapest cursor move to each (relative
// moves, or rewriting the unchanged cells in between when that is shorter), colour changes only
// where the colour differs, erasing runs of blanks where the terminal fills with the background,
// and repeating a glyph where the terminal can. Where the terminal has 256 colours or more, the
// colours are the PC's own (grey #AAAAAA, bright white #FFFFFF, ...), not the terminal's
// palette entries 0 to 15, which each terminal picks for itself. Pure: it writes ANSI sequences
// into a string and remembers what the terminal shows; TTerminalDriver sends the string.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/screen.h"

struct TTerminalCaps {
    bool Utf8 = true; // glyphs in UTF-8; otherwise ASCII look-alikes
    // 256 or more: the PC's own colours as the nearest of the 256-colour cube; 16: the
    // terminal's bright colours; 8: bright as bold; fewer: mono.
    int Colors = 16;
    bool DirectColor = false;    // the PC's own colours as RGB (SGR 38;2), where the entry says so
    bool Monochrome = false;     // bold and reverse video only
    bool BackColorErase = false; // erasing fills with the current background colour
    bool EraseChars = false;     // ECH (CSI n X)
    bool Repeat = false;         // REP (CSI n b)
    bool SkipLastCell = false;   // writing the bottom-right cell would scroll the screen
    std::string ShowCursor = "\x1b[?25h";
    std::string HideCursor = "\x1b[?25l";
    std::string BlockCursor;  // empty when the terminal cannot change the cursor's shape
    std::string NormalCursor; // the terminal's own cursor shape again
};

class TScreenRenderer {
public:
    explicit TScreenRenderer(TTerminalCaps Caps);

    // Appends to Out what makes the terminal show Screen (cells and cursor).
    void Render(const TScreen &Screen, std::string &Out);
    // Forget what the terminal shows: the next render clears and draws everything.
    void Invalidate();
    // True once the cursor's shape was changed (it must be reset when the terminal is left).
    bool CursorShapeChanged() const { return ShapeChanged; }

private:
    struct TSgr {
        int Fg = -1; // PC colour 0-15, or -1 for the terminal's default
        int Bg = -1;
        bool Bold = false;
        bool Reverse = false;
        friend bool operator==(const TSgr &, const TSgr &) = default;
    };

    TSgr SgrOf(uint8_t Attr) const;
    uint32_t KeyOf(TCell Cell) const;
    bool Matches(TCell Cell) const; // drawn as is with the current colours
    void SetColors(TCell Cell, std::string &Out);
    void AddColor(std::string &Params, int Pc, bool Background) const;
    void MoveTo(int X, int Y, const TScreen &Screen, std::string &Out);
    void Clear(const TScreen &Screen, std::string &Out);
    void RenderRow(const TScreen &Screen, int Y, std::string &Out);
    void RenderCursor(const TScreen &Screen, std::string &Out);
    std::string_view Glyph(uint8_t Char) const;

    static constexpr uint32_t Unknown = 0xFFFFFFFF;

    TTerminalCaps Caps;
    TPoint Size{-1, -1};
    std::vector<uint32_t> Shown; // what each cell shows, as KeyOf(cell), or Unknown
    int CurX = -1;               // the terminal's cursor, -1 where not known
    int CurY = -1;
    TSgr Current;
    bool CurrentKnown = false;
    int CursorState = -1; // -1 unknown, 0 hidden, 1 shown
    bool BlockShape = false;
    bool ShapeChanged = false;
};
