/*
 * Decodes and encodes UTF-8. Feed keeps the partial code point and the count of bytes still due
 * between calls; DecodeUtf8 runs a fresh decoder over whole text until one character ends or
 * fails. AppendUtf8 keeps no state and picks the length from the code point's size.
 */
#include "charset/utf8.h"

TUtf8Char DecodeUtf8(std::string_view Text) {
    TUtf8Decoder Decoder;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        switch (Decoder.Feed(static_cast<uint8_t>(Text[I]))) {
        case TUtf8Decoder::TStep::Char:
            return {Decoder.Code(), I + 1};
        case TUtf8Decoder::TStep::Invalid:
            return {};
        case TUtf8Decoder::TStep::Pending:
            // Feed would drop the unfinished character here and accept the next one: C3 41 would
            // read as 'A' with length 2.
            if (I + 1 < Text.size() && (static_cast<uint8_t>(Text[I + 1]) & 0xC0) != 0x80)
                return {}; // the character breaks off
            break;
        }
    }
    return {};
}

TUtf8Decoder::TStep TUtf8Decoder::Feed(uint8_t B) {
    if ((B & 0xC0) == 0x80) {
        if (TailLeft == 0)
            return TStep::Invalid;
        Value = (Value << 6) | (B & 0x3F);
        if (--TailLeft > 0)
            return TStep::Pending;
        // Judged once complete: E0 80 80 adds up to 0, below 0x800, so it is overlong.
        const bool WellFormed =
            Value >= Smallest && Value <= 0x10FFFF && (Value < 0xD800 || Value > 0xDFFF);
        return WellFormed ? TStep::Char : TStep::Invalid;
    }
    TailLeft = 0;
    if (B < 0x80) {
        Value = B;
        return TStep::Char;
    }
    if (B < 0xC2 || B > 0xF4)
        return TStep::Invalid; // 0xC0 and 0xC1 start only overlong forms, 0xF5 on beyond U+10FFFF
    TailLeft = B < 0xE0 ? 1 : B < 0xF0 ? 2 : 3;
    Smallest = B < 0xE0 ? 0x80 : B < 0xF0 ? 0x800 : 0x10000;
    Value = B & (B < 0xE0 ? 0x1F : B < 0xF0 ? 0x0F : 0x07);
    return TStep::Pending;
}

void AppendUtf8(std::string &Out, char32_t Code) {
    if (Code < 0x80) {
        Out += static_cast<char>(Code);
        return;
    }
    const int Tail = Code < 0x800 ? 1 : Code < 0x10000 ? 2 : 3;
    static constexpr unsigned char Lead[] = {0, 0xC0, 0xE0, 0xF0};
    // U+20AC has two tail bytes: lead E2, then 82 and AC.
    Out += static_cast<char>(Lead[Tail] | (Code >> (6 * Tail)));
    for (int I = Tail - 1; I >= 0; --I)
        Out += static_cast<char>(0x80 | ((Code >> (6 * I)) & 0x3F));
}
