// The colours of the input line, radio buttons and history view and list in the three colour
// modes, as the dialog palette maps them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/color_mode_name.h"
#include "tv/driver.h"
#include "tv/event.h"
#include "tv/history.h"
#include "tv/history_list.h"
#include "tv/input_line.h"
#include "tv/objects.h"
#include "tv/radio_buttons.h"
#include "tv/view.h"
#include "widget_harness.h"

namespace {

// Compares the attributes on the screen with one row of expected colours per colour mode. The test
// builds a dialog, then queues keys and checks in turn, so that each check sees the focus,
// selection or pop-up that the keys before it have set up. Nothing queued happens until the dialog
// runs at the end.
struct TLook {
    TColorMode Mode;
    uint8_t Text, Selected, Arrows;                  // input line
    uint8_t Normal, Highlighted, Shortcut, Disabled; // radio buttons
    uint8_t IconArrow, IconSides;                    // history icon
    uint8_t ListText, ListHighlighted, ListFrame;    // history pop-up
};

void PrintTo(const TLook &Look, std::ostream *Out) {
    PrintTo(Look.Mode, Out);
}

class WidgetsLookTest : public testing::TestWithParam<TLook> {};

TEST_P(WidgetsLookTest, Attributes) {
    const TLook &L = GetParam();
    // The history is shared by the whole process, so entries from an earlier test could change the
    // list.
    ClearHistory();
    // The number 7 has to match the one given to THistory below, or the pop-up would not list
    // these entries.
    HistoryAdd(7, "TWO");
    HistoryAdd(7, "ONE");
    TWidgetHarness H({60, 20}, {0, 0, 50, 16}, L.Mode);
    // Eight characters in a field six cells wide: the text has to scroll, which brings up the
    // arrows.
    auto *Line = H.Add(std::make_unique<TInputLine>(TRect(2, 2, 8, 3), 20));
    Line->SetData(std::string("ABCDEFGH"));
    auto *Icon = H.Add(std::make_unique<THistory>(TRect(8, 2, 11, 3), Line, 7));
    auto *Group = H.Add(std::make_unique<TRadioButtons>(TRect(2, 4, 30, 5),
                                                        std::vector<std::string>{"~Y~es", "No"}));
    auto *Off =
        H.Add(std::make_unique<TRadioButtons>(TRect(2, 6, 30, 7), std::vector<std::string>{"Off"}));
    Off->SetState(sfDisabled, true);
    // The input line has the focus here, so the radio buttons show their normal colour.
    H.Then([&] {
        EXPECT_EQ(H.Attr(Group, 6, 0), L.Normal);
        EXPECT_EQ(H.Attr(Off, 6, 0), L.Disabled);
        EXPECT_EQ(H.Attr(Icon, 0, 0), L.IconSides);
        EXPECT_EQ(H.Attr(Icon, 1, 0), L.IconArrow);
    });
    // One Tab goes from the line to the radio buttons; the icon inserted between them takes no
    // focus.
    H.Key(kbTab);
    H.Then([&] {
        // Column 5 is the 'Y' of "Yes" and column 6 the 'e'. Column 12 lies beyond that button and
        // stays normal, as only the current one is highlighted.
        EXPECT_EQ(H.Attr(Group, 5, 0), L.Shortcut);
        EXPECT_EQ(H.Attr(Group, 6, 0), L.Highlighted);
        EXPECT_EQ(H.Attr(Group, 12, 0), L.Normal);
    });
    H.Key(kbShiftTab);
    // Left drops any selection, so that column 1 shows plain text beside the arrow in column 0.
    H.Key(kbLeft);
    H.Then([&] {
        EXPECT_EQ(H.Attr(Line, 0, 0), L.Arrows);
        EXPECT_EQ(H.Attr(Line, 1, 0), L.Text);
    });
    // Home and Shift+Right select just the first character, which stands in column 1.
    H.Key(kbHome);
    H.Key(kbRight, kbLeftShift);
    H.Then([&] { EXPECT_EQ(H.Attr(Line, 1, 0), L.Selected); });
    // Opens the pop-up over the dialog. The test has no pointer to it, so its cells are read by
    // their place in the dialog.
    H.Key(kbDown);
    H.Then([&] {
        EXPECT_EQ(H.Attr(H.Box, 1, 3), L.ListFrame);
        EXPECT_EQ(H.Attr(H.Box, 3, 4), L.ListText);
        EXPECT_EQ(H.Attr(H.Box, 3, 5), L.ListHighlighted);
    });
    // No key closes the pop-up: the run ends when the script is used up.
    H.Run(Line);
    ClearHistory();
}

// The values fill TLook by position, so moving a field there means moving its column in each row
// here.
INSTANTIATE_TEST_SUITE_P(Modes, WidgetsLookTest,
                         testing::Values(TLook{TColorMode::Color, 0x1F, 0x2F, 0x1A, 0x30, 0x3F,
                                               0x3E, 0x38, 0x20, 0x72, 0x1F, 0x2F, 0x1A},
                                         TLook{TColorMode::BlackWhite, 0x0F, 0x70, 0x0F, 0x07, 0x0F,
                                               0x0F, 0x08, 0x07, 0x70, 0x0F, 0x70, 0x0F},
                                         TLook{TColorMode::Monochrome, 0x07, 0x70, 0x07, 0x07, 0x0F,
                                               0x0F, 0x70, 0x07, 0x70, 0x07, 0x70, 0x07}),
                         PrintedName);

} // namespace
