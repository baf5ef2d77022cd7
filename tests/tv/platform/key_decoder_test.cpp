// The key decoder against the byte sequences that xterm, tmux (and screen), rxvt, st and the
// Linux console send, plus the mouse, the Esc delay and arbitrary garbage.

#include "tv/platform/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// One sequence and the single key event it must give. Terminal only names the case when a check
// fails.
struct TKeyCase {
    const char *Terminal;
    std::string Bytes;
    uint16_t KeyCode;
    uint16_t ShiftState;
};

// Decodes Bytes as one complete input with a fresh decoder. The closing Timeout releases what is
// still held back, such as a lone Esc, so tests of input split over several reads drive the
// decoder themselves.
std::vector<TEvent> Decode(std::string_view Bytes, bool Utf8 = true) {
    TKeyDecoder d(Utf8);
    std::vector<TEvent> out;
    d.Feed(Bytes, 0, out);
    d.Timeout(out); // as if the Esc delay passed after the last byte
    return out;
}

// A key code holds a scan code in its high byte and the character in its low byte: "a" is 0x1E61,
// scan code 0x1E and character 0x61. In xterm sequences the parameter after the semicolon is one
// plus the modifier bits, so 2 is Shift, 3 is Alt and 5 is Ctrl. Arrows keep their code and differ
// in ShiftState alone, while function keys change code too, as with Ctrl+F10 and 0x6700. The
// literal for Alt+1 is split because the compiler would otherwise read the 1 as a further hex
// digit.
const std::vector<TKeyCase> KeyCases = {
    // Keys every terminal sends alike.
    {"all", "\r", kbEnter, 0},
    {"all", "\n", kbEnter, 0},
    {"all", "\t", kbTab, 0},
    {"all", "\x7f", kbBack, 0},
    {"all", "\x08", kbBack, 0},
    {"all", "\x19", kbCtrlY, 0},
    {"all", "\x1b", kbEsc, 0},
    {"all", "a", 0x1E61, 0},
    {"all", "S", 0x1F53, 0},
    {"all", "5", 0x0635, 0},
    {"all", " ", 0x3920, 0},
    {"all", "~", 0x007E, 0},
    // xterm (normal and application cursor mode).
    {"xterm", "\x1b[A", kbUp, 0},
    {"xterm", "\x1b[B", kbDown, 0},
    {"xterm", "\x1b[C", kbRight, 0},
    {"xterm", "\x1b[D", kbLeft, 0},
    {"xterm", "\x1bOA", kbUp, 0},
    {"xterm", "\x1bOD", kbLeft, 0},
    {"xterm", "\x1b[H", kbHome, 0},
    {"xterm", "\x1b[F", kbEnd, 0},
    {"xterm", "\x1bOH", kbHome, 0},
    {"xterm", "\x1bOF", kbEnd, 0},
    {"xterm", "\x1b[2~", kbIns, 0},
    {"xterm", "\x1b[3~", kbDel, 0},
    {"xterm", "\x1b[5~", kbPgUp, 0},
    {"xterm", "\x1b[6~", kbPgDn, 0},
    {"xterm", "\x1bOP", kbF1, 0},
    {"xterm", "\x1bOS", kbF4, 0},
    {"xterm", "\x1b[15~", kbF5, 0},
    {"xterm", "\x1b[21~", kbF10, 0},
    {"xterm", "\x1b[23~", 0x8500, 0},
    {"xterm", "\x1b[24~", 0x8600, 0},
    {"xterm", "\x1b[1;2A", kbUp, kbShift},
    {"xterm", "\x1b[1;2D", kbLeft, kbShift},
    {"xterm", "\x1b[1;2H", kbHome, kbShift},
    {"xterm", "\x1b[1;2F", kbEnd, kbShift},
    {"xterm", "\x1b[1;5C", kbRight, kbCtrlShift},
    {"xterm", "\x1b[3;2~", kbDel, kbShift},
    {"xterm", "\x1b[Z", kbShiftTab, kbShift},
    {"xterm", "\x1b[1;3R", kbAltF3, kbAltShift},
    {"xterm", "\x1b[1;2P", 0x5400, kbShift},
    {"xterm", "\x1b[21;5~", 0x6700, kbCtrlShift},
    {"xterm", "\x1bs", kbAltS, kbAltShift},
    {"xterm", "\x1bS", kbAltS, kbAltShift},
    {"xterm",
     "\x1b"
     "1",
     0x7800, kbAltShift},
    {"xterm", "\x1b\r", kbEnter, kbAltShift},
    {"xterm", "\x1bOM", kbEnter, 0},
    // tmux and screen (TERM screen or tmux-256color).
    {"tmux", "\x1b[1~", kbHome, 0},
    {"tmux", "\x1b[4~", kbEnd, 0},
    {"tmux", "\x1b[1;2B", kbDown, kbShift},
    {"tmux", "\x1b[1;2C", kbRight, kbShift},
    {"tmux", "\x1b\x1bOR", kbAltF3, kbAltShift},
    {"tmux", "\x1b\x1b[A", kbUp, kbAltShift},
    // rxvt.
    {"rxvt", "\x1b[7~", kbHome, 0},
    {"rxvt", "\x1b[8~", kbEnd, 0},
    {"rxvt", "\x1b[a", kbUp, kbShift},
    {"rxvt", "\x1b[d", kbLeft, kbShift},
    {"rxvt", "\x1b[7$", kbHome, kbShift},
    {"rxvt", "\x1b[8$", kbEnd, kbShift},
    {"rxvt", "\x1b[11~", kbF1, 0},
    {"rxvt", "\x1b[13~", kbF3, 0},
    // st: Delete and Insert outside keypad transmit mode, then its terminfo strings in it.
    {"st", "\x1b[P", kbDel, 0},
    {"st", "\x1b[4h", kbIns, 0},
    {"st", "\x1b[3~", kbDel, 0},
    {"st", "\x1b[2~", kbIns, 0},
    {"st", "\x1b[1~", kbHome, 0},
    {"st", "\x1b[4~", kbEnd, 0},
    {"st", "\x1b[3;5~", kbDel, kbCtrlShift},
    // The Linux console.
    {"linux", "\x1b[[A", kbF1, 0},
    {"linux", "\x1b[[E", kbF5, 0},
    {"linux", "\x1b[17~", 0x4000, 0},
    {"linux", "\x1b[1~", kbHome, 0},
    {"linux", "\x1b[4~", kbEnd, 0},
    {"linux", "\x1b[2~", kbIns, 0},
    // Typed UTF-8 becomes its code page 437 byte.
    {"utf-8", "\xc3\xa9", 0x0082, 0},     // é
    {"utf-8", "\xe2\x96\x91", 0x00B0, 0}, // ░
    {"utf-8", "\xe2\x98\xba", 0x0001, 0}, // ☺
    {"utf-8", "\xc2\xa0", 0x00FF, 0},     // no-break space
};

TEST(KeyDecoder, DecodesTheKeysOfEachTerminal) {
    for (const TKeyCase &c : KeyCases) {
        SCOPED_TRACE(std::string(c.Terminal) + " " + testing::PrintToString(c.Bytes));
        const std::vector<TEvent> events = Decode(c.Bytes);
        // Stops the test here on a wrong count, because the checks below index the first event.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].What, evKeyDown);
        EXPECT_EQ(events[0].KeyDown.KeyCode, c.KeyCode);
        EXPECT_EQ(events[0].KeyDown.ShiftState, c.ShiftState);
    }
}

// Covers characters that code page 437 lacks, malformed UTF-8 (a stray continuation byte, a
// surrogate, an overlong form), terminal reports, and near misses of real keys: "\x1b[4h" is
// Insert in the table above, but its variants with l, ? or 3 are nothing. None may leak its tail
// as typed characters.
TEST(KeyDecoder, DropsWhatHasNoKeyOrNoCodePage437Byte) {
    for (const std::string &bytes :
         std::vector<std::string>{"\xe2\x82\xac", "\xc3\x28", "\x80", "\xff", "\x1b[?1;2c",
                                  "\x1b[200~", "\x1b[I", "\x1b[99~", std::string(1, '\0'),
                                  "\xed\xa0\x80", "\xc0\xaf", "\x1b[4l", "\x1b[?4h", "\x1b[3h"}) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        const std::vector<TEvent> events = Decode(bytes);
        // "\xc3\x28" is a broken sequence followed by "(".
        if (bytes == "\xc3\x28") {
            // 0x28 cannot continue the character that 0xC3 began, so only the lead byte is dropped
            // and the byte that broke the sequence is still decoded as a key.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].KeyDown.KeyCode, '(');
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST(KeyDecoder, WithoutUtf8TakesBytesAsLatin1) {
    // In UTF-8 mode 0xE9 would be a lead byte waiting for two more; here it is a whole character,
    // mapped to its code page 437 byte 0x82.
    const std::vector<TEvent> events = Decode("\xe9", false); // é in ISO 8859-1
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyDown.KeyCode, 0x0082);
}

TEST(KeyDecoder, EscWaitsForTheDelayAndSequencesSplitAcrossReads) {
    TKeyDecoder d;
    std::vector<TEvent> out;
    // A single Esc may be the key or the start of a sequence, so it is held and reported through
    // Pending until more bytes or Timeout decide.
    d.Feed("\x1b", 0, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(d.Pending());
    d.Feed("[1;", 1, out);
    d.Feed("2A", 2, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].KeyDown.KeyCode, kbUp);
    EXPECT_FALSE(d.Pending());

    out.clear();
    // Two Escs may also begin an Alt sequence, as tmux sends them, so both are held until Timeout.
    d.Feed("\x1b\x1b", 3, out);
    d.Timeout(out);
    ASSERT_EQ(out.size(), 2u); // Esc pressed twice
    EXPECT_EQ(out[1].KeyDown.KeyCode, kbEsc);

    out.clear();
    d.Feed("\x1b", 4, out);
    d.Feed("\x1b[B", 5, out); // Esc, then a second key arrives within the delay as Alt+Down
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].KeyDown.KeyCode, kbDown);
    EXPECT_EQ(out[0].KeyDown.ShiftState, kbAltShift);
}

// SGR reports carry button, column and row, counted from 1, and end in M for a press or m for a
// release. Thus "0;10;5M" is a left press at (9, 4). Adding 32 to the button marks a move, 2 is
// the right button, and 64 and 65 are the wheel.
TEST(KeyDecoder, SgrMouseGivesPressReleaseMoveWheelAndDoubleClicks) {
    TKeyDecoder d;
    std::vector<TEvent> out;
    d.Feed("\x1b[<0;10;5M", 1000, out);
    d.Feed("\x1b[<32;11;5M", 1010, out);
    d.Feed("\x1b[<0;11;5m", 1020, out);
    d.Feed("\x1b[<0;11;5M", 1100, out);
    d.Feed("\x1b[<0;11;5m", 1110, out);
    d.Feed("\x1b[<0;11;5M", 1200, out); // within the time, on the same cell: a double click
    d.Feed("\x1b[<0;11;5M", 1300, out); // a third press starts over
    d.Feed("\x1b[<2;11;5M", 1310, out); // another button
    d.Feed("\x1b[<0;11;5M", 5000, out); // too late
    d.Feed("\x1b[<64;1;1M\x1b[<65;80;25M", 6000, out);
    // Ten feeds give eleven events, since the last one carries two wheel reports.
    ASSERT_EQ(out.size(), 11u);
    EXPECT_EQ(out[0].What, evMouseDown);
    EXPECT_EQ(out[0].Mouse.Where, (TPoint{9, 4}));
    EXPECT_EQ(out[0].Mouse.Buttons, mbLeftButton);
    EXPECT_EQ(out[1].What, evMouseMove);
    EXPECT_EQ(out[1].Mouse.Buttons, mbLeftButton);
    EXPECT_EQ(out[2].What, evMouseUp);
    EXPECT_EQ(out[2].Mouse.Where, (TPoint{10, 4}));
    EXPECT_FALSE(out[3].Mouse.Double); // the first press was on another cell
    // This press comes 100 after the one at time 1100, with the same button on the same cell. It
    // uses up the pair, so the press at 1300 counts as a first one again.
    EXPECT_TRUE(out[5].Mouse.Double);
    EXPECT_FALSE(out[6].Mouse.Double);
    EXPECT_EQ(out[7].Mouse.Buttons, mbRightButton);
    EXPECT_FALSE(out[7].Mouse.Double);
    EXPECT_FALSE(out[8].Mouse.Double);
    EXPECT_EQ(out[9].Mouse.Buttons, mbWheelUp);
    EXPECT_EQ(out[10].Mouse.Buttons, mbWheelDown);
    EXPECT_EQ(out[10].Mouse.Where, (TPoint{79, 24}));
}

// X10 reports put three raw bytes after "\x1b[M", each offset by 32: a space is button 0, "!" is
// coordinate 1, hence cell 0, and "#" is 3, a release. In the SGR report the column is capped at
// 9999, giving 9998, and row 0 gives 0 instead of -1.
TEST(KeyDecoder, X10MouseAndHugeCoordinatesStayInRange) {
    std::vector<TEvent> events = Decode("\x1b[M !!\x1b[M#!!\x1b[<0;99999999;0M");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].What, evMouseDown);
    EXPECT_EQ(events[0].Mouse.Where, (TPoint{0, 0}));
    EXPECT_EQ(events[1].What, evMouseUp);
    EXPECT_EQ(events[2].Mouse.Where, (TPoint{9998, 0}));
}

TEST(KeyDecoder, SurvivesGarbageAndRecoversForTheNextKey) {
    // The fixed seed makes each run feed the same bytes.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    TKeyDecoder d;
    std::vector<TEvent> out;
    for (int round = 0; round < 2000; ++round) {
        std::string chunk;
        const int length = byte(rng) % 64;
        // Every third round draws on the 17 characters that sequences are made of, which gets
        // deeper into the parser than plain random bytes would. The modulus equals the string's
        // length, so the terminating zero is never picked.
        for (int i = 0; i < length; ++i)
            chunk += static_cast<char>(round % 3 == 0 ? "\x1b[;<0123456789M~O"[byte(rng) % 17]
                                                      : byte(rng));
        // Most rounds skip Timeout, so a sequence left unfinished by one chunk runs on into the
        // next.
        d.Feed(chunk, static_cast<uint64_t>(round), out);
        if (round % 7 == 0)
            d.Timeout(out);
        out.clear();
    }
    // A long parameter run is dropped without growing, then the decoder decodes normally again.
    d.Timeout(out);
    out.clear();
    // The closing "~" must be swallowed along with the digits; if the decoder gave up midway, the
    // rest would show up as typed keys.
    d.Feed("\x1b[" + std::string(100000, '1') + "~", 0, out);
    EXPECT_TRUE(out.empty());
    // No Timeout comes before this feed: the dropped sequence must have ended at its "~", leaving
    // the decoder ready for a plain key and a new sequence.
    d.Feed("x\x1b[A", 0, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].KeyDown.CharCode(), 'x');
    EXPECT_EQ(out[1].KeyDown.KeyCode, kbUp);
}

} // namespace
