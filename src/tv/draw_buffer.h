#pragma once
// One row of cells that a view fills before writing it to the screen.

#include <array>
#include <cstdint>
#include <string_view>

constexpr int MaxViewWidth = 132;

// A screen cell: a code page 437 character byte and a PC attribute
// (background in the high nibble, foreground in the low nibble).
struct TCell {
    uint8_t Char = ' ';
    uint8_t Attr = 0x07;
    friend bool operator==(TCell A, TCell B) = default;
};

class TDrawBuffer {
public:
    // Each writes from column Indent on and stops at MaxViewWidth; each returns the cells written.
    int MoveChar(int Indent, uint8_t Char, uint8_t Attr, int Count);
    int MoveStr(int Indent, std::string_view Str, uint8_t Attr);
    // A "~" switches between the low byte (normal) and high byte (highlight) of Attrs; tildes
    // take no cell.
    int MoveCStr(int Indent, std::string_view Str, uint16_t Attrs);
    int MoveBuf(int Indent, const TCell *Source, int Count);
    void PutAttribute(int Indent, uint8_t Attr);
    void PutChar(int Indent, uint8_t Char);

    const TCell *Cells() const { return Data.data(); }
    TCell &operator[](int I) { return Data[static_cast<size_t>(I)]; }
    const TCell &operator[](int I) const { return Data[static_cast<size_t>(I)]; }

private:
    std::array<TCell, MaxViewWidth> Data{};
};

// Number of cells MoveCStr takes for Str (the tildes do not count).
int CStrLen(std::string_view Str);
