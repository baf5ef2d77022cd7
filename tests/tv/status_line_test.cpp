/*
 * Checks the bottom row of the program: its items, then a bar and the hint for the current help
 * context. A status line with predictable hints is put into the program through its init table, so
 * the expected row can be worked out from a context number. The hint follows the context at an
 * idle pass of the event loop or at a direct call of Update, never at the moment the focus or
 * HelpCtx changes. The tests therefore queue a check after each key, or call Update themselves.
 */
#include "tv/status_line.h"

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "tv/dialog.h"
#include "tv/driver.h"
#include "tv/event.h"
#include "tv/objects.h"
#include "tv/program.h"

namespace {
using Log = std::vector<std::string>;

// Longer than the 80-column row, so that it has to be cut.
const std::string LongHint(100, 'h');

class THintLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    // Context 0 gives an empty hint, which the tests use for a view that has nothing to say.
    std::string Hint(uint16_t Ctx) const override {
        if (Ctx == 77)
            return LongHint;
        return Ctx == 0 ? "" : "Hint " + std::to_string(Ctx);
    }
    // The program calls this with the area it has to share out, and the line takes only its last
    // row: in 80 by 25, row 24. The single definition spans contexts 0 to 0xFFFF, so it applies
    // whatever has the focus.
    static std::unique_ptr<TStatusLine> Plain(TRect R) {
        R.A.Y = R.B.Y - 1;
        return std::make_unique<THintLine>(R, std::vector<TStatusDef>{{0, 0xFFFF, {}}});
    }
    static std::unique_ptr<TStatusLine> WithItem(TRect R) {
        R.A.Y = R.B.Y - 1;
        return std::make_unique<THintLine>(
            R, std::vector<TStatusDef>{{0, 0xFFFF, {{"~Alt-X~ Exit", kbAltX, cmQuit}}}});
    }
};

constexpr TProgInit PlainInit{&THintLine::Plain, &TProgram::InitMenuBar, &TProgram::InitDesktop};

TEST(StatusLine, ShowsTheFocusedViewsHintAfterTheBarWhenIdle) {
    TTestApp T({80, 25}, TColorMode::Color, PlainInit);
    // The probes keep a reference to this log, so it is declared before the dialog and outlives
    // it.
    Log L;
    auto D = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "");
    D->Insert(std::make_unique<TProbe>(TRect(1, 1, 5, 2), "a", L))->HelpCtx = 5;
    D->Insert(std::make_unique<TProbe>(TRect(1, 2, 5, 3), "b", L));
    D->Insert(std::make_unique<TProbe>(TRect(1, 3, 5, 4), "c", L))->HelpCtx = 77;
    // Makes "a" the current view before the dialog opens, so the first context is 5.
    D->SelectNext(false);
    EXPECT_EQ(T.Row(24), std::string(80, ' ')) << "blank until the first idle pass";
    T.Driver.PushAction([&] {
        EXPECT_EQ(TProgram::StatusLine->HelpContext(), 5);
        EXPECT_EQ(T.Driver.RowText(24), "\xB3 Hint 5" + std::string(72, ' '));
        EXPECT_EQ(T.Driver.AttrAt(0, 24), 0x70);
        EXPECT_EQ(T.Driver.AttrAt(2, 24), 0x70);
        EXPECT_EQ(T.Driver.AttrAt(79, 24), 0x70);
    });
    // "b" has no HelpCtx of its own, so the hint is empty and the bar goes with it.
    T.Driver.PushKey(kbTab);
    T.Driver.PushAction(
        [&] { EXPECT_EQ(T.Driver.RowText(24), std::string(80, ' ')) << "no hint, no bar"; });
    // The bar and the blank after it take two columns, which leaves 78 of the 100 letters.
    T.Driver.PushKey(kbTab);
    T.Driver.PushAction(
        [&] { EXPECT_EQ(T.Driver.RowText(24), "\xB3 " + LongHint.substr(0, 78)) << "cut"; });
    T.Driver.PushKey(kbEsc);
    EXPECT_EQ(TProgram::Desktop->ExecView(D), cmCancel);
}

TEST(StatusLine, RedrawsOnlyWhenTheHelpContextChanges) {
    TTestApp T({80, 25}, TColorMode::Color, PlainInit);
    TProgram::StatusLine->Update();
    // The line now counts as showing context 0, which is also what the next Update finds, so it
    // sees no change.
    TProgram::StatusLine->HelpCtx = 0;
    // Scribble on the row: an Update with the same context must leave it alone.
    T.App->Screen().At(5, 24).Char = 'x';
    TProgram::StatusLine->Update();
    EXPECT_EQ(T.Row(24, 5, 1), "x");
    // A new context redraws the whole row: the "t" of "Hint" replaces the scribble in column 5.
    TProgram::Desktop->HelpCtx = 9;
    TProgram::StatusLine->Update();
    EXPECT_EQ(T.Row(24, 0, 8), "\xB3 Hint 9");
}

TEST(StatusLine, ItemsComeFirstAndTheirKeysSendTheirCommands) {
    TTestApp T({80, 25}, TColorMode::Color,
               TProgInit{&THintLine::WithItem, &TProgram::InitMenuBar, &TProgram::InitDesktop});
    TProgram::Desktop->HelpCtx = 3;
    TProgram::StatusLine->Update();
    // The item takes 12 columns with its blanks, so the bar stands in column 12. Column 1 is in
    // the part between tildes and has the shortcut colour; column 7 is the "E" of "Exit".
    EXPECT_EQ(T.Row(24, 0, 20), " Alt-X Exit \xB3 Hint 3");
    EXPECT_EQ(T.Attr(1, 24), 0x74);
    EXPECT_EQ(T.Attr(7, 24), 0x70);
    // The status line turns the key into cmQuit. Were it not to, Run would come to the end of the
    // script and throw.
    T.Driver.PushKey(kbAltX);
    T.App->Run(); // ends with cmQuit
    EXPECT_TRUE(T.Driver.Idle());
}
} // namespace
