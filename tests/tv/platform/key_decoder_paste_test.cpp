// Bracketed pastes: the text between Esc [ 200 ~ and Esc [ 201 ~ arrives as evPaste characters
// (code page 437 bytes), with control characters dropped; nothing of it is ever a key.

#include <gtest/gtest.h>

#include <string>

#include "tv/platform/key_decoder.h"

namespace {

constexpr std::string_view Start = "\x1b[200~";
constexpr std::string_view End = "\x1b[201~";

// What the events say: pasted bytes as they are, a key as <hex code>.
std::string Shown(const std::vector<TEvent> &Events) {
    std::string s;
    for (const TEvent &e : Events) {
        if (e.What == evPaste) {
            s += static_cast<char>(e.KeyDown.CharCode());
        } else if (e.What == evKeyDown) {
            char code[8];
            std::snprintf(code, sizeof code, "<%04X>", e.KeyDown.KeyCode);
            s += code;
        } else {
            s += "<?>";
        }
    }
    return s;
}

std::string Decoded(std::string_view Bytes, bool Utf8 = true) {
    TKeyDecoder d(Utf8);
    std::vector<TEvent> out;
    d.Feed(Bytes, 0, out);
    return Shown(out);
}

struct TPasteCase {
    std::string Bytes;
    std::string Events;
};

TEST(KeyDecoderPaste, TextBetweenTheBracketsIsPastedAndControlsAreDropped) {
    const std::string S(Start), E(End);
    const std::vector<TPasteCase> Cases = {
        {S + "John" + E, "John"},
        // Line breaks, Tab, Esc, Delete and C1 controls are no text; "S" is a letter.
        {S + "a\rb\nc\r\nd\te\x1b" + "f\x7fg\xc2\x85h" + E + "S", "abcdefgh<1F53>"},
        // A lone Esc inside, and Esc [ that begins something else, stay text (the Esc dropped).
        {S + "x\x1b[201y\x1b[20" + E, "x[201y[20"},
        {S + "\x1b\x1b[201~" + "k", "<256B>"},
        // UTF-8 to code page 437; a character it lacks, and broken UTF-8, are dropped.
        {S + "Caf\xc3\xa9 \xe2\x82\xac\xe2\x94\x80" + "\xc3(" + E, "Caf\x82 \xc4("},
        // A character cut short by an ASCII letter is never completed across it by the bytes
        // that follow the letter: the letter stays, the broken bytes go.
        {S + "\xc3" + "A\xa9" + E, "A"},
        {S + "\xe2\x94" + "x\x80" + E, "x"},
        {S + "\xe2" + "y\x94\x80" + E, "y"},
        // A glyph code page 437 keeps among its controls (a smiley) is no text either.
        {S + "\xe2\x98\xba!" + E, "!"},
        // The end split over two reads, and keys before and after.
        {"a" + S + "b" + E + "\t", "<1E61>b<0F09>"},
        {S + E + S + "z" + E, "z"},
    };
    for (const auto &[Bytes, Events] : Cases)
        EXPECT_EQ(Decoded(Bytes), Events) << testing::PrintToString(Bytes);
}

TEST(KeyDecoderPaste, EndSequenceSplitAcrossReadsStillEndsThePaste) {
    TKeyDecoder d;
    std::vector<TEvent> out;
    const std::string All = std::string(Start) + "ab" + std::string(End) + "\r";
    for (size_t i = 0; i < All.size(); ++i)
        d.Feed(All.substr(i, 1), i, out);
    EXPECT_EQ(Shown(out), "ab<1C0D>");
    EXPECT_FALSE(d.Pending());
}

TEST(KeyDecoderPaste, ISO8859OneTerminalsPasteTheirBytes) {
    EXPECT_EQ(Decoded(std::string(Start) + "Caf\xe9\x85" + std::string(End), false), "Caf\x82");
}

TEST(KeyDecoderPaste, LongPasteKeepsItsBoundAndTheKeysAfterItWork) {
    const std::string Long(5000, 'x');
    const std::string Got = Decoded(std::string(Start) + Long + std::string(End) + "\t");
    EXPECT_EQ(Got, std::string(TKeyDecoder::MaxPasteChars, 'x') + "<0F09>");
}

TEST(KeyDecoderPaste, PasteWithoutItsEndEndsAtTheTimeoutAndKeysWorkAgain) {
    TKeyDecoder d;
    std::vector<TEvent> out;
    d.Feed(std::string(Start) + "ab\rS\x1b[20", 0, out);
    EXPECT_TRUE(d.Pending());
    EXPECT_TRUE(d.InPaste());
    d.Timeout(out);
    EXPECT_FALSE(d.Pending());
    d.Feed("\rS", 2000, out);
    EXPECT_EQ(Shown(out), "abS<1C0D><1F53>");
}

} // namespace
