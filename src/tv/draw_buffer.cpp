/*
 * Writes characters and attributes into one fixed row of cells, clipping at both ends so that
 * callers may pass columns partly outside it. Nothing is cleared between calls: later writes
 * overlay earlier ones.
 */
#include "tv/draw_buffer.h"

#include <algorithm>

// Clips the range before writing: Indent -2 with Count 5 fills columns 0 to 2 and returns 3.
int TDrawBuffer::MoveChar(int Indent, uint8_t Char, uint8_t Attr, int Count) {
    int Start = std::max(Indent, 0);
    int End = std::min(Indent + Count, MaxViewWidth);
    for (int I = Start; I < End; ++I)
        Data[static_cast<size_t>(I)] = {Char, Attr};
    return std::max(End - Start, 0);
}

int TDrawBuffer::MoveStr(int Indent, std::string_view Str, uint8_t Attr) {
    int Written = 0;
    for (char C : Str) {
        int I = Indent + Written;
        if (I >= MaxViewWidth)
            break;
        // Characters left of column 0 are skipped but still counted, which keeps the rest in
        // place: "HELLO" at -2 puts the first L in column 0 and returns 5.
        if (I >= 0)
            Data[static_cast<size_t>(I)] = {static_cast<uint8_t>(C), Attr};
        ++Written;
    }
    return Written;
}

int TDrawBuffer::MoveCStr(int Indent, std::string_view Str, uint16_t Attrs) {
    // Each call starts in the low byte: "~O~K" with 0x0501 draws O in 05 and K in 01.
    bool High = false;
    int Written = 0;
    for (char C : Str) {
        if (C == '~') {
            High = !High;
            continue;
        }
        int I = Indent + Written;
        if (I >= MaxViewWidth)
            break;
        auto Attr = static_cast<uint8_t>(High ? Attrs >> 8 : Attrs & 0xFF);
        if (I >= 0)
            Data[static_cast<size_t>(I)] = {static_cast<uint8_t>(C), Attr};
        ++Written;
    }
    return Written;
}

int TDrawBuffer::MoveBuf(int Indent, const TCell *Source, int Count) {
    int Written = 0;
    for (int K = 0; K < Count; ++K) {
        int I = Indent + K;
        if (I >= MaxViewWidth)
            break;
        if (I >= 0)
            Data[static_cast<size_t>(I)] = Source[K];
        ++Written;
    }
    return Written;
}

void TDrawBuffer::PutAttribute(int Indent, uint8_t Attr) {
    if (Indent >= 0 && Indent < MaxViewWidth)
        Data[static_cast<size_t>(Indent)].Attr = Attr;
}

void TDrawBuffer::PutChar(int Indent, uint8_t Char) {
    if (Indent >= 0 && Indent < MaxViewWidth)
        Data[static_cast<size_t>(Indent)].Char = Char;
}

int CStrLen(std::string_view Str) {
    return static_cast<int>(Str.size() -
                            static_cast<size_t>(std::count(Str.begin(), Str.end(), '~')));
}
