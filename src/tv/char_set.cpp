/*
 * Fills a set code by code and merges sets by OR.
 */
#include "tv/char_set.h"

TCharSet::TCharSet(std::string_view Chars) {
    for (char C : Chars)
        Add(static_cast<uint8_t>(C));
}

TCharSet TCharSet::Range(uint8_t First, uint8_t Last) {
    TCharSet Set;
    // With a uint8_t counter, Last = 255 would wrap to 0 and never end.
    for (int C = First; C <= Last; ++C)
        Set.Add(static_cast<uint8_t>(C));
    return Set;
}

TCharSet &TCharSet::operator+=(const TCharSet &Other) {
    Bits |= Other.Bits;
    return *this;
}
