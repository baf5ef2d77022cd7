#pragma once
// Turns the application's screen of cells into the fewest bytes that bring a terminal up to date:
// only the cells that changed since the last render, the cheapest cursor move to each (up, down
// and along the row, relative or to a row or column, or rewriting the unchanged cells in between
// when that is shorter; screen_renderer_moves.cpp), colour changes only where the colour differs
// and only of what differs (foreground, background), erasing runs of blanks where the terminal
// fills with the background, repeating a glyph where the terminal can, and shifting the rest of a
// row right or left where its text moved along it (screen_renderer_shifts.cpp). The changed cells
// go out in rows, or, where that is shorter, in an order that takes the cells of the colours the
// terminal has set first, so that colour changes are fewest (long where each is a 256-colour or
// RGB one). Where the terminal has 256 colours or more, the colours are the PC's own (grey
// #AAAAAA, bright white #FFFFFF, ...), not the terminal's palette entries 1 to 14, which each
// terminal picks for itself (colour_codes.h). Pure: it writes ANSI sequences into a string and
// remembers what the terminal shows; TTerminalDriver sends the string.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/platform/colour_codes.h"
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
    bool InsertChars = false;    // ICH (CSI n @)
    bool DeleteChars = false;    // DCH (CSI n P)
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
    // What the terminal has: its cursor (-1 where not known) and its colours.
    struct TWire {
        int X = -1;
        int Y = -1;
        TSgr Sgr;
        bool SgrKnown = false;
        uint64_t ShiftsSent = 0; // of the rows in ShiftRows, those whose shifts went out
    };
    // One step of drawing a row: cells X to X + Run - 1 drawn as glyphs (the first, then the
    // rest repeated where Repeat), or erased.
    struct TStep {
        enum class TKind : uint8_t { Glyphs, EraseLine, EraseChars };
        int X = 0;
        int Run = 1;
        TKind Kind = TKind::Glyphs;
        bool Repeat = false;
    };
    // Steps of a row drawn one after the other in the same colours, with at most a few cells
    // that stay as they are between them: where they begin, the colours they need (a blank's
    // background only, while only blanks), their steps.
    struct TPiece {
        int Y = 0;
        int X = 0;
        TCell Look{};
        size_t FirstStep = 0;
        size_t Steps = 0;
    };
    // Cells X on of row Y moved By cells right (blanks inserted at X) or, where By is negative,
    // left (cells deleted at X, blanks coming in at the right edge).
    struct TShift {
        int Y = 0;
        int X = 0;
        int By = 0;
    };
    // A row's shifts, sent just before the first of its cells is drawn (or at the end), in the
    // background of the blank at its right edge (Fill), where the terminal fills with it.
    struct TShiftRow {
        size_t First = 0;
        size_t Count = 0;
        TCell Fill{};
        bool FillKnown = false;
    };

    TSgr SgrOf(uint8_t Attr) const;
    uint32_t KeyOf(TCell Cell) const;
    bool Matches(const TWire &Wire, TCell Cell) const; // drawn as is with the wire's colours
    void SetColors(TWire &Wire, TCell Cell, std::string &Out) const;
    // The cells given a blank's colours while drawing, with the text colour set then.
    using TBlankColours = std::vector<std::pair<size_t, int>>;
    // Rewrite: whether the cells passed over may be written again (they must show already).
    void MoveTo(TWire &Wire, int X, int Y, const TScreen &Screen, std::string &Out,
                TBlankColours *Blanks = nullptr, bool Rewrite = true) const;
    void Clear(const TScreen &Screen, std::string &Out);
    // SaveRows: each changed row is saved as it was (SaveRow), to be drawn again with shifts.
    void CollectRow(const TScreen &Screen, int Y, bool SaveRows);
    void DrawChanges(const TScreen &Screen, std::string &Out, bool SaveRows);
    void SaveRow(int Y);
    void SwapSavedRows();
    void PlanShifts(const TScreen &Screen);
    void PlanRowShifts(const TScreen &Screen, size_t Saved, size_t &Work);
    void ApplyShifts();
    void ForgetShifts();
    void SendRowShifts(TWire &W, size_t Row, const TScreen &Screen, std::string &Out) const;
    void SendUnsentShifts(TWire &W, const TScreen &Screen, std::string &Out) const;
    bool Joins(const TPiece &Piece, const TStep &Step, TCell Cell, int Gap) const;
    void AddStep(std::vector<TPiece> &Into, int Y, TCell Cell, int Gap) const;
    void DrawPiece(TWire &Wire, const TPiece &Piece, const TScreen &Screen, std::string &Out,
                   TBlankColours *Blanks = nullptr) const;
    void DrawFewestColourChanges(TWire &W, const std::vector<TPiece> &Pieces, const TScreen &Screen,
                                 std::string &Out, TBlankColours &Blanks) const;
    void DrawCheapestOrder(TWire &W, const std::vector<TPiece> &Pieces, const TScreen &Screen,
                           std::string &Out, TBlankColours &Blanks) const;
    size_t CursorMoveBytes(TWire W, const TScreen &Screen) const;
    void DrawPieces(const TScreen &Screen, std::string &Out);
    void ColourUnderCursor(const TScreen &Screen, std::string &Out);
    void RenderCursor(const TScreen &Screen, std::string &Out);
    size_t CellIndex(int X, int Y) const;
    // The column after the last of row Y that may be drawn.
    int RowEnd(int Y) const;
    // Whether Char is drawn as a blank: the space, 0 and 0xFF.
    static bool IsBlank(uint8_t Char);
    std::string_view Glyph(uint8_t Char) const;

    static constexpr uint32_t Unknown = 0xFFFFFFFF;
    static constexpr int UnknownFg = -2;
    // The most pieces whose cheapest order is searched; beyond, colour changes are fewest.
    static constexpr size_t MaxOrdered = 7;
    // The most pieces put in another order at all: each choice looks at every piece left (a
    // screen of 80 x 25 has about 150 pieces at first, one of 1000 x 1000 thousands).
    static constexpr size_t MaxReordered = 400;
    // The most unchanged cells between two steps of one piece.
    static constexpr int MaxGap = 8;
    // The farthest a row's text is looked for moved, the most shifts of a row, and the most cells
    // compared in looking for them in one render (a 1000 x 1000 screen would take long).
    static constexpr int MaxShift = 16;
    static constexpr int MaxRowShifts = 3;
    static constexpr size_t MaxShiftWork = size_t{1} << 21;
    static constexpr size_t MaxShiftRows = 64; // one bit each in TWire::ShiftsSent

    TTerminalCaps Caps;
    TColourDepth Depth = TColourDepth::Sixteen;
    TPoint Size{-1, -1};
    std::vector<uint32_t> Shown; // what each cell shows, as KeyOf(cell), or Unknown
    std::vector<int> BlankFg;    // a blank's text colour, as TSgr's Fg, or UnknownFg
    TWire Wire;
    std::vector<TStep> Steps;         // this render's, row by row
    std::vector<TPiece> Pieces;       // this render's, in rows: steps that follow each other
    std::vector<TPiece> Coarse;       // the same joined across a few unchanged cells
    std::vector<TShift> Shifts;       // this render's, row by row, in the order they are sent
    std::vector<TShiftRow> ShiftRows; // the rows they shift
    std::vector<int> ShiftRowOf;      // each row's index in ShiftRows, or -1
    // The rows this render changes as they were before it, to be drawn again with shifts: each
    // row's number and changed cells, then its cells as shown and its blanks' text colours.
    struct TSavedRow {
        int Y = 0;
        int Changed = 0;
    };
    std::vector<TSavedRow> SavedRows;
    std::vector<uint32_t> SavedShown;
    std::vector<int> SavedBlankFg;
    int CursorState = -1; // -1 unknown, 0 hidden, 1 shown
    bool BlockShape = false;
    bool ShapeChanged = false;
};
