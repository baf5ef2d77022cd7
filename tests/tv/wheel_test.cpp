// The mouse wheel over views that take clicks: it presses, focuses and closes nothing, and the
// next click still does its work.

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/driver.h"
#include "tv/event.h"
#include "tv/headless_driver.h"
#include "tv/label.h"
#include "tv/objects.h"
#include "tv/program.h"
#include "tv/status_line.h"
#include "tv/view.h"

namespace {
using Log = std::vector<std::string>;

TEvent Wheel(TPoint Where, uint8_t Button = mbWheelDown) {
    return TEvent::MouseAt(evMouseDown, Where, Button);
}

// A dialog at the desktop's top-left (screen row 1): a field with ofValidate, its label "~N~ame",
// "~S~ave" (the default, cmOK) and "Cancel".
struct TWheelDialog {
    TWheelDialog() : Dialog(std::make_unique<TDialog>(TRect(0, 0, 40, 8), "W")), Box(Dialog.get()) {
        Field = Dialog->Insert(
            std::make_unique<TProbe>(TRect(12, 1, 20, 2), "field", L, ofSelectable | ofValidate));
        Other = Dialog->Insert(std::make_unique<TProbe>(TRect(12, 2, 20, 3), "other", L));
        Dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 11, 3), "~O~ther", Other));
        Dialog->Insert(std::make_unique<TButton>(TRect(2, 4, 12, 6), "~S~ave", cmOK, bfDefault));
        Dialog->Insert(std::make_unique<TButton>(TRect(14, 4, 24, 6), "Cancel", cmCancel, 0));
        Dialog->SetCurrent(Other);
    }
    uint16_t Run() { return TProgram::Desktop->ExecView(Dialog); }

    TTestApp T;
    Log L;
    std::unique_ptr<TDialog> Dialog;
    TDialog *Box;
    TProbe *Field;
    TProbe *Other;
};

TEST(Wheel, OverAButtonPressesNothingAndTheNextClickIsNotLost) {
    for (uint8_t Button : {mbWheelUp, mbWheelDown}) {
        TWheelDialog D;
        D.T.Driver.Push(Wheel({4, 5}, Button)); // Save's face
        D.T.Driver.PushClick({16, 5});          // Cancel's face
        EXPECT_EQ(D.Run(), cmCancel);
    }
}

TEST(Wheel, OverALabelLeavesTheFocusAndValidatesNothing) {
    TWheelDialog D;
    D.Box->SetCurrent(D.Field);
    D.L.clear();
    D.T.Driver.Push(Wheel({4, 3}));
    D.T.Driver.PushAction([&] { EXPECT_EQ(D.Box->Current, D.Field); });
    D.T.Driver.PushKey(kbEsc);
    EXPECT_EQ(D.Run(), cmCancel);
    EXPECT_EQ(std::count(D.L.begin(), D.L.end(), "field:valid" + std::to_string(cmReleasedFocus)),
              0);
}

TEST(Wheel, OverTheCloseIconKeepsTheDialogOpen) {
    TWheelDialog D;
    D.T.Driver.Push(Wheel({3, 1}));
    D.T.Driver.Push(Wheel({3, 1}, mbWheelUp));
    D.T.Driver.PushKey(kbEnter);
    EXPECT_EQ(D.Run(), cmOK);
}

std::unique_ptr<TStatusLine> QuitItemLine(TRect R) {
    R.A.Y = R.B.Y - 1;
    return std::make_unique<TStatusLine>(
        R, std::vector<TStatusDef>{{0, 0xFFFF, {{"~Alt-X~ Exit", kbAltX, cmQuit}}}});
}

TEST(Wheel, OverAStatusItemSendsNoCommand) {
    TTestApp T({80, 25}, TColorMode::Color,
               TProgInit{&QuitItemLine, &TProgram::InitMenuBar, &TProgram::InitDesktop});
    T.Driver.Push(Wheel({3, 24}));
    EXPECT_THROW(T.App->Run(), THeadlessDriver::ScriptExhausted) << "the run did not end";
    T.Driver.PushClick({3, 24});
    T.App->Run(); // the click on the item ends it with cmQuit
}
} // namespace
