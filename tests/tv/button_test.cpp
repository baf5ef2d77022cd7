/*
 * Tests buttons inside a real dialog by queuing input on the headless driver and looking at the
 * command that ends the dialog. TButtonDialog builds the common scene, and its Run hands the
 * dialog to the desktop until a command closes it. Input has to be queued before Run; a script
 * that presses nothing runs dry, and the ScriptExhausted exception then proves that no button
 * fired. The drawing tests insert a dialog into the desktop instead and read characters and
 * attributes off the screen.
 */
#include "tv/button.h"

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "tv/dialog.h"
#include "tv/driver.h"
#include "tv/event.h"
#include "tv/headless_driver.h"
#include "tv/objects.h"
#include "tv/program.h"
#include "tv/view.h"

namespace {
using Log = std::vector<std::string>;

// A dialog (at the desktop's top-left, screen row 1) with a field, "~S~ave" (the default,
// cmOK) and "Cancel" (cmCancel); the field has the focus.
struct TButtonDialog {
    explicit TButtonDialog(bool FieldEatsKeys = false)
        : Dialog(std::make_unique<TDialog>(TRect(0, 0, 40, 8), "B")), Box(Dialog.get()) {
        Field = Dialog->Insert(std::make_unique<TProbe>(TRect(2, 1, 20, 2), "field", L));
        Field->EatKeys = FieldEatsKeys;
        Save = Dialog->Insert(
            std::make_unique<TButton>(TRect(2, 4, 12, 6), "~S~ave", cmOK, bfDefault));
        Cancel = Dialog->Insert(
            std::make_unique<TButton>(TRect(14, 4, 24, 6), "Cancel", cmCancel, bfNormal));
        // Puts the focus on the field, the starting point that the key tests count their Tabs
        // from.
        Dialog->SelectNext(false);
    }
    // Gives the command that closed the dialog. Dialog is filled again afterwards, so a test can
    // queue more input and run the same dialog once more, with its focus where it was left.
    uint16_t Run() { return TProgram::Desktop->ExecView(Dialog); }

    // Comes first so that the application exists before the dialog is built and outlives it;
    // members are destroyed in reverse order.
    TTestApp T;
    Log L;
    std::unique_ptr<TDialog> Dialog; // empty while it runs
    // The plain pointers reach the dialog and its views while Dialog itself is empty, as in
    // actions queued for the event loop.
    TDialog *Box;
    TProbe *Field;
    TButton *Save;
    TButton *Cancel;
};

// Two Tabs go from the field over Save to Cancel, so Enter gives cmCancel. The second run starts
// on Cancel, where one Tab wraps round to the field, and Enter there falls to the default button,
// Save.
TEST(Button, TheFocusedButtonTakesTheDefaultRoleAndGivesItBack) {
    TButtonDialog B;
    ASSERT_EQ(B.Box->Current, B.Field);
    EXPECT_TRUE(B.Save->AmDefault);
    B.T.Driver.PushKey(kbTab);
    B.T.Driver.PushKey(kbTab);
    B.T.Driver.PushAction([&] {
        EXPECT_TRUE(B.Cancel->AmDefault);
        EXPECT_FALSE(B.Save->AmDefault);
    });
    B.T.Driver.PushKey(kbEnter);
    EXPECT_EQ(B.Run(), cmCancel);
    // Leaving the button hands the role back to the bfDefault one.
    B.T.Driver.PushKey(kbTab);
    B.T.Driver.PushAction([&] {
        EXPECT_EQ(B.Box->Current, B.Field);
        EXPECT_FALSE(B.Cancel->AmDefault);
        EXPECT_TRUE(B.Save->AmDefault);
    });
    B.T.Driver.PushKey(kbEnter);
    EXPECT_EQ(B.Run(), cmOK);
}

// One key sent while the field has the focus, and whether it should press Save.
struct THotKeyCase {
    const char *Name;
    bool FieldEatsKeys;
    uint16_t Key;
    bool Presses;
};

class HotKeyTest : public testing::TestWithParam<THotKeyCase> {};

TEST_P(HotKeyTest, AltKeyAnywherePlainKeyOnlyWhenTheFocusedViewPassesIt) {
    TButtonDialog B(GetParam().FieldEatsKeys);
    B.T.Driver.PushKey(GetParam().Key);
    if (GetParam().Presses)
        EXPECT_EQ(B.Run(), cmOK);
    else
        EXPECT_THROW(B.Run(), THeadlessDriver::ScriptExhausted);
}

// The pairs differ in one thing at a time: Alt-S works whether or not the field eats keys, plain
// 's' only when the field lets it through. The space shows that being the default button is not
// enough for it; the button needs the focus.
INSTANTIATE_TEST_SUITE_P(Keys, HotKeyTest,
                         testing::Values(THotKeyCase{"AltWhileFieldEats", true, kbAltS, true},
                                         THotKeyCase{"AltWhileFieldPasses", false, kbAltS, true},
                                         THotKeyCase{"PlainWhileFieldEats", true, 's', false},
                                         THotKeyCase{"PlainWhileFieldPasses", false, 's', true},
                                         THotKeyCase{"UpperWhileFieldPasses", false, 'S', true},
                                         THotKeyCase{"OtherLetter", false, 'x', false},
                                         THotKeyCase{"SpaceNotFocused", false, ' ', false}),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST(Button, SpacePressesTheFocusedButton) {
    TButtonDialog B;
    // Shift-Tab wraps backwards from the field to Cancel. As Save is the default, cmCancel shows
    // that the space went to the focused button.
    B.T.Driver.PushKey(kbShiftTab);
    B.T.Driver.PushKey(' ');
    EXPECT_EQ(B.Run(), cmCancel);
}

TEST(Button, AClickPressesWithoutMovingTheFocusUnlessGrabFocus) {
    TButtonDialog B;
    // The dialog's row 0 is screen row 1, so Cancel's face, row 4 of the dialog, is screen row 5;
    // column 16 lies within its columns 14 to 23.
    B.T.Driver.PushClick({16, 5}); // Cancel's face
    EXPECT_EQ(B.Run(), cmCancel);
    EXPECT_EQ(B.Box->Current, B.Field);
    // The first click left the focus on the field, so the same click now shows the flag's effect
    // alone.
    B.Cancel->Flags |= bfGrabFocus;
    B.T.Driver.PushClick({16, 5});
    EXPECT_EQ(B.Run(), cmCancel);
    EXPECT_EQ(B.Box->Current, B.Cancel);
}

TEST(Button, AClickReleasedOutsideDoesNotPress) {
    TButtonDialog B;
    B.T.Driver.Push(TEvent::MouseAt(evMouseDown, {16, 5}));
    // Column 30 is past Cancel's right edge, so the button that saw the press must let go without
    // a command.
    B.T.Driver.Push(TEvent::MouseAt(evMouseUp, {30, 5}, 0));
    EXPECT_THROW(B.Run(), THeadlessDriver::ScriptExhausted);
}

TEST(Button, PressBroadcastsRecordHistoryBeforeItsCommand) {
    TButtonDialog B;
    B.Field->LogBroadcasts = true;
    B.T.Driver.PushKey(kbAltS);
    EXPECT_EQ(B.Run(), cmOK);
    Log Order;
    // Keeps just the two entries whose order matters, so other broadcasts in the log cannot upset
    // the comparison.
    for (const auto &E : B.L)
        if (E == "field:b60" || E == "field:focused")
            Order.push_back(E);
    // Alt-S is taken in the pre-process pass, before the field sees it: the broadcast, then
    // the command event reaching the focused field.
    EXPECT_EQ(Order, (Log{"field:b60", "field:focused"}));
}

TEST(Button, DrawsFaceTitleAndShadowPerState) {
    TButtonDialog B;
    // The desktop owns and shows the dialog from here on without running it; the pointers to its
    // views stay good.
    TProgram::Desktop->Insert(std::move(B.Dialog));
    // Save: the default, not focused. Screen row 5 is the face, row 6 the shadow below.
    EXPECT_EQ(B.T.Row(5, 2, 10), "  Save   \xDC");
    // The shadow is set one column to the right: the first of the ten cells is blank and the other
    // nine are shadow. Row takes the screen row before the column, while Attr takes the column
    // first.
    EXPECT_EQ(B.T.Row(6, 2, 10), " \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
    EXPECT_EQ(B.T.Attr(2, 5), 0x2B);
    EXPECT_EQ(B.T.Attr(4, 5), 0x2E) << "the hot key";
    EXPECT_EQ(B.T.Attr(5, 5), 0x2B);
    // Save covers columns 2 to 11, and its last column belongs to the shadow, not to the face.
    EXPECT_EQ(B.T.Attr(11, 5), 0x70);
    EXPECT_EQ(B.T.Attr(2, 6), 0x70);
    EXPECT_EQ(B.T.Attr(14, 5), 0x20) << "Cancel: normal";
    EXPECT_EQ(B.T.Row(5, 14, 10), " Cancel  \xDC");
    B.Cancel->Focus();
    EXPECT_EQ(B.T.Attr(15, 5), 0x2F) << "Cancel: focused";
    // 0x20 is what Cancel showed while it was normal, so Save has lost the look of a default
    // button.
    EXPECT_EQ(B.T.Attr(2, 5), 0x20) << "Save gave the default role away";
    B.Cancel->SetState(sfDisabled, true);
    EXPECT_EQ(B.T.Attr(15, 5), 0x78);
}

TEST(Button, MonochromeMarksTheFocusedButton) {
    TTestApp T({80, 25}, TColorMode::Monochrome);
    auto D = std::make_unique<TDialog>(TRect(0, 0, 30, 6), "");
    D->Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "O~K~", cmOK, bfDefault));
    TProgram::Desktop->Insert(std::move(D));
    // Without colours the focus has to show in the text: marker bytes stand on both sides of the
    // title, where the colour test finds blanks around "Save".
    EXPECT_EQ(T.Row(3, 2, 10), "  \xAFOK\xAE   \xDC");
    // Column 5 is the O of the title, just after the left marker in column 4.
    EXPECT_EQ(T.Attr(5, 3), 0x0F);
}
} // namespace
