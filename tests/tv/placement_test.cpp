// Where a centred view goes: centred when it fits; otherwise moved up or left just enough to
// keep its focused control and that control's label in sight.
#include "tv/placement.h"

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/event.h"
#include "tv/group.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/objects.h"
#include "tv/program.h"
#include "tv/view.h"

namespace {

struct TAlongCase {
    int Length, Owner;
    TPoint Whole, First;
    int Start;
};

TEST(Placement, OneAxis) {
    const std::vector<TAlongCase> Cases = {
        {78, 80, {2, 72}, {2, 29}, 1},     // fits: centred, wherever the focus is
        {23, 23, {20, 22}, {20, 22}, 0},   // fits exactly
        {23, 22, {20, 22}, {20, 22}, 0},   // one row short: the lowest control still shows
        {23, 16, {3, 4}, {3, 4}, 0},       // the first field shows where it is
        {23, 16, {18, 19}, {18, 19}, -3},  // the last one: up by three
        {23, 16, {20, 22}, {20, 22}, -6},  // a button two rows high
        {78, 60, {43, 62}, {43, 62}, -2},  // a button without a label
        {78, 60, {2, 50}, {2, 29}, 0},     // label and Yes/No fit as they are
        {78, 40, {2, 72}, {2, 29}, 0},     // line and label too wide: the label is kept
        {78, 20, {2, 72}, {2, 29}, -2},    // even the label too wide: its start
        {78, 40, {0, 0}, {0, 0}, 0},       // no focused control
        {9, 6, {6, 8}, {6, 8}, -2},        // an error box's button
        {78, 10, {43, 62}, {43, 62}, -43}, // a button wider than the screen: its start
        {23, 1, {20, 22}, {20, 22}, -20},  // higher than the screen: its first row
    };
    for (const auto &C : Cases)
        EXPECT_EQ(PlaceAlong(C.Length, C.Owner, C.Whole, C.First), C.Start)
            << C.Length << " in " << C.Owner << ", area " << C.Whole.X << ".." << C.Whole.Y;
}

// A dialog of 78 x 23 with a labelled line near its bottom, in a desktop of 60 x 16.
TEST(Placement, DialogFollowsTheFocusAndComesBack) {
    TTestApp T({60, 18});
    auto Dialog = std::make_unique<TDialog>(TRect(0, 0, 78, 23), "D");
    Dialog->Options |= ofCentered;
    TView *Top = Dialog->Insert(std::make_unique<TInputLine>(TRect(30, 3, 72, 4), 10));
    Dialog->Insert(std::make_unique<TLabel>(TRect(2, 3, 29, 4), "Top", Top));
    TView *Low = Dialog->Insert(std::make_unique<TInputLine>(TRect(30, 18, 50, 19), 10));
    Dialog->Insert(std::make_unique<TLabel>(TRect(2, 18, 29, 19), "Low", Low));
    Dialog->Insert(std::make_unique<TButton>(TRect(43, 20, 62, 22), "Button", cmOK, bfNormal));
    Dialog->SelectNext(false);
    TGroup *D = Dialog.get();
    std::vector<TPoint> Seen;
    auto Record = [&] { T.Driver.PushAction([&] { Seen.push_back(D->Origin); }); };
    Record();
    T.Driver.PushKey(kbTab);
    Record();
    T.Driver.PushKey(kbTab);
    Record();
    T.Driver.PushResize({100, 40}); // fits now: centred
    Record();
    T.Driver.PushResize({60, 18});
    Record();
    T.Driver.PushKey(kbTab);
    Record();
    T.Driver.PushKey(kbEsc);
    TProgram::Desktop->ExecView(Dialog);
    EXPECT_EQ(Seen, (std::vector<TPoint>{{0, 0}, {0, -3}, {-2, -6}, {11, 7}, {-2, -6}, {0, 0}}));
}

// The focused control a button wider than the desktop: the dialog moves left until the button
// starts at the desktop's left edge, and up until its rows show.
TEST(Placement, AFocusedButtonWiderThanTheScreenIsBroughtInByItsStart) {
    TTestApp T({10, 8});
    auto Dialog = std::make_unique<TDialog>(TRect(0, 0, 78, 23), "D");
    Dialog->Options |= ofCentered;
    Dialog->Insert(std::make_unique<TButton>(TRect(43, 20, 62, 22), "Button", cmOK, bfNormal));
    Dialog->SelectNext(false);
    TGroup *D = Dialog.get();
    TPoint Seen{};
    T.Driver.PushAction([&] { Seen = D->Origin; });
    T.Driver.PushKey(kbEsc);
    TProgram::Desktop->ExecView(Dialog);
    EXPECT_EQ(Seen, (TPoint{-43, -16}));
}

// The area to keep comes from the views themselves: a label keeps itself in sight with its own
// control only, and any view may keep a part of the dialog in sight with a control (a note
// below a line, say).
TEST(Placement, EachViewSaysWhatStaysInSightWithTheFocusedOne) {
    struct TNote : TView {
        TNote(const TRect &Bounds, const TView *With) : TView(Bounds), With(With) {}
        TRect KeptInSightWith(const TView &Focused) const override {
            return &Focused == With ? GetBounds() : TRect{};
        }
        const TView *With;
    };
    TGroup Group(TRect(0, 0, 78, 23));
    TView *Line = Group.Insert(std::make_unique<TInputLine>(TRect(30, 3, 72, 4), 10));
    TView *Other = Group.Insert(std::make_unique<TInputLine>(TRect(30, 5, 72, 6), 10));
    Group.Insert(std::make_unique<TLabel>(TRect(2, 3, 29, 4), "Line", Line));
    Group.Insert(std::make_unique<TNote>(TRect(30, 10, 40, 12), Line));
    Line->Select();
    TFocusArea Area = FocusArea(Group);
    EXPECT_EQ(Area.Whole, TRect(2, 3, 72, 12)); // the line, its label and its note
    EXPECT_EQ(Area.First, TRect(2, 3, 40, 12)); // what the other views keep
    Other->Select();
    Area = FocusArea(Group);
    EXPECT_EQ(Area.Whole, TRect(30, 5, 72, 6)); // a line without a label: itself alone
    EXPECT_EQ(Area.First, TRect(30, 5, 72, 6));
}

TEST(Placement, ErrorBoxOnATinyScreenShowsItsButton) {
    TTestApp T({30, 8});
    T.Driver.PushAction([&] {
        const std::string Screen = T.Driver.RowText(5) + T.Driver.RowText(6);
        EXPECT_NE(Screen.find("OK"), std::string::npos) << Screen;
    });
    T.Driver.PushKey(kbEnter);
    EXPECT_EQ(MessageBox("Out of range", mfError | mfOKButton), cmOK);
}

} // namespace
