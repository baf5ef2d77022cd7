// Outside text in UTF-8 as the screen's code page 437 bytes: one byte a character.
#include "charset/cp437_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8ToCp437, EachCharacterIsItsByteOrOneStandIn) {
    struct TCase {
        std::string_view Text;
        std::string Expected;
    };
    const TCase Cases[] = {
        {"node2/DOOR.CFG", "node2/DOOR.CFG"},
        {"\u00DCnterordner/\u00E9t\u00E9", "\x9Anterordner/\x82t\x82"}, // code page 437 has them
        {"\u2554\u2550\u2557 \u03B1\u00DF", "\xC9\xCD\xBB \xE0\xE1"},
        {"n\u0153ud/\u20AC/\xF0\x9F\x98\x80", "n?ud/?/?"}, // it has none: one stand-in each
        {"\xFF\xC3(\xC0\xAF\xED\xA0\x80", "??"
                                          "(?????"}, // bytes of no well-formed character
        {"\xE2\x82"
         "A\xC3",
         "??A?"},                                // characters broken off
        {"a\tb\nc\x1b\x7f\u0085d", "a?b?c???d"}, // C0, DEL and C1 controls
        {"\u263A\u25D9\u266A", "???"}, // glyphs of the control bytes 1, 10, 13: never layout
        {"\u2302\u00A0", "\x7F\xFF"},  // the house and the no-break space, bytes of their own
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(Utf8ToCp437(Case.Text), Case.Expected) << Case.Text;
}

} // namespace
