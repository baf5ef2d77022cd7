#pragma once
// A set of character codes (0 to 255), as the filter validators use it.

#include <bitset>
#include <cstdint>
#include <string_view>

class TCharSet {
public:
    TCharSet() = default;
    // The set of the bytes of Chars.
    explicit TCharSet(std::string_view Chars);
    // The codes First to Last, both included.
    static TCharSet Range(uint8_t First, uint8_t Last);

    bool Contains(uint8_t C) const { return Bits.test(C); }
    void Add(uint8_t C) { Bits.set(C); }
    void Remove(uint8_t C) { Bits.reset(C); }
    TCharSet &operator+=(const TCharSet &Other);

private:
    std::bitset<256> Bits;
};
