/*
 * Checks how a label lights up with its linked control and hands it the focus, and when the screen
 * cursor shows. The label tests share a fixture that builds a dialog and keeps raw pointers to its
 * views. Each test moves the dialog into the desktop, then drives it through those pointers and
 * reads back screen cells or the dialog's current view.
 */
#include "tv/label.h"

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "tv/dialog.h"
#include "tv/event.h"
#include "tv/objects.h"
#include "tv/program.h"
#include "tv/screen.h"
#include "tv/view.h"

namespace {
using Log = std::vector<std::string>;

// A dialog at the desktop's top-left (screen row 1): label "~N~ame" at (2, 2) linked to the
// field at (12, 2); a second field "other" at (12, 4) holds the focus.
struct TLabelDialog {
    TLabelDialog() : Dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 8), "")), Box(Dialog.get()) {
        Field = Dialog->Insert(std::make_unique<TProbe>(TRect(12, 2, 20, 3), "field", L));
        Label = Dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 11, 3), "~N~ame", Field));
        Other = Dialog->Insert(std::make_unique<TProbe>(TRect(12, 4, 20, 5), "other", L));
    }
    TTestApp T;
    Log L;
    std::unique_ptr<TDialog> Dialog;
    // Moving Dialog into the desktop leaves that pointer null, so tests reach the dialog through
    // Box. Box is initialised from Dialog and must stay declared after it.
    TDialog *Box;
    TProbe *Field;
    TLabel *Label;
    TProbe *Other;
};

TEST(Label, HighlightedWhileItsControlHasTheFocus) {
    TLabelDialog D;
    TProgram::Desktop->Insert(std::move(D.Dialog));
    EXPECT_EQ(D.T.Row(3, 2, 9), " Name    ") << "text from column 1";
    EXPECT_EQ(D.T.Attr(3, 3), 0x7E);
    EXPECT_EQ(D.T.Attr(4, 3), 0x70);
    EXPECT_FALSE(D.Label->Light);
    D.Field->Focus();
    EXPECT_TRUE(D.Label->Light);
    // The hot letter N keeps its colour; the letters after it go from 0x70 to 0x7F.
    EXPECT_EQ(D.T.Attr(3, 3), 0x7E);
    EXPECT_EQ(D.T.Attr(4, 3), 0x7F);
    D.Other->Focus();
    EXPECT_EQ(D.T.Attr(4, 3), 0x70);
}

struct TLabelKeyCase {
    const char *Name;
    // Alt+N must work even if the focused view eats keys; a plain n must reach the label only when
    // that view passes it on.
    bool OtherEatsKeys;
    TEvent Event;
    bool Focuses;
};

class LabelKeyTest : public testing::TestWithParam<TLabelKeyCase> {};

TEST_P(LabelKeyTest, FocusesItsControl) {
    TLabelDialog D;
    D.Other->EatKeys = GetParam().OtherEatsKeys;
    TProgram::Desktop->Insert(std::move(D.Dialog));
    TEvent E = GetParam().Event;
    D.Box->HandleEvent(E);
    // The case holds only the press, so the matching release is made here at the same cell.
    if (E.What == evMouseDown) {
        TEvent Up = TEvent::MouseAt(evMouseUp, E.Mouse.Where, 0);
        D.Box->HandleEvent(Up);
    }
    EXPECT_EQ(D.Box->Current, GetParam().Focuses ? D.Field : D.Other);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LabelKeyTest,
    testing::Values(TLabelKeyCase{"AltKey", true, TEvent::Key(kbAltN), true},
                    TLabelKeyCase{"PlainKeyPassedOn", false, TEvent::Key('n'), true},
                    TLabelKeyCase{"PlainKeyUsedByTheFocusedView", true, TEvent::Key('n'), false},
                    TLabelKeyCase{"Click", false, TEvent::MouseAt(evMouseDown, {4, 3}), true}),
    [](const auto &Info) { return std::string(Info.param.Name); });

TEST(Label, AClickIsRefusedWhenTheFocusedViewIsInvalid) {
    TLabelDialog D;
    D.Other->Options |= ofValidate;
    D.Other->Refusals = 1;
    TProgram::Desktop->Insert(std::move(D.Dialog));
    TEvent E = TEvent::MouseAt(evMouseDown, {4, 3});
    D.Box->HandleEvent(E);
    EXPECT_EQ(D.Box->Current, D.Other);
}

TEST(Cursor, ShowsWhereTheFocusedViewWantsItUnlessCovered) {
    TTestApp T;
    Log L;
    auto D = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "");
    auto *P = D->Insert(std::make_unique<TProbe>(TRect(2, 2, 10, 3), "p", L));
    // Column 2 + 3 = 5; row 1 for the desktop + 2 + 0 = 3, hence (5, 3) below.
    P->SetCursor(3, 0);
    P->ShowCursor();
    P->BlockCursor();
    TProgram::Desktop->Insert(std::move(D));
    T.App->UpdateCursor();
    EXPECT_EQ(T.Screen().Cursor, TCursorShape::Block);
    EXPECT_EQ(T.Screen().CursorPos, (TPoint{5, 3}));
    P->NormalCursor();
    T.App->UpdateCursor();
    EXPECT_EQ(T.Screen().Cursor, TCursorShape::Underline);
    // Covers screen columns 4 to 7 and rows 2 to 4, so the cursor cell (5, 3) lies beneath it.
    TProgram::Desktop->Insert(std::make_unique<TView>(TRect(4, 1, 8, 4)));
    T.App->UpdateCursor();
    EXPECT_EQ(T.Screen().Cursor, TCursorShape::Hidden);
}
} // namespace
