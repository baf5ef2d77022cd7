/*
 * Converts by decoding, looking up and appending one byte a step.
 */
#include "charset/cp437_text.h"

#include "charset/cp437.h"
#include "charset/utf8.h"

std::string Utf8ToCp437(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    while (!Text.empty()) {
        const auto [Code, Length] = DecodeUtf8(Text);
        const int Byte = Length == 0 ? -1 : UnicodeToCp437(Code);
        Out += Byte >= 0x20 ? static_cast<char>(Byte) : Cp437StandIn;
        // Length 0 would leave Text as it is and loop forever, so an ill-formed byte is skipped
        // alone.
        Text.remove_prefix(Length == 0 ? 1 : Length);
    }
    return Out;
}
