// The screen around the dialog on the usual text screen sizes: the empty menu bar, the banner
// desktop and the status line, with the dialog centred in the desktop.
#include "app_fixture.h"
#include "shell/banner_text.h"
#include "support/case_name.h"

namespace {

class ScreenLayout : public AppFixture, public testing::WithParamInterface<int> {
protected:
    ScreenLayout() : AppFixture({80, GetParam()}) {}
};

TEST_P(ScreenLayout, MenuBarBannerDesktopStatusLineAndCentredDialog) {
    const int Height = GetParam();
    const TBannerTexts Banner = MakeBannerTexts(BannerText);
    const int DialogTop = 1 + (Height - 2 - 23) / 2; // centred in the desktop
    Then([&] {
        ASSERT_EQ(Driver.Screen().Size(), (TPoint{80, Height}));
        EXPECT_EQ(TProgram::Desktop->GetBounds(), TRect(0, 1, 80, Height - 1));
        EXPECT_EQ(Row(0), std::string(80, ' '));
        EXPECT_EQ(Driver.AttrAt(0, 0), 0x70);
        TConfigDialog *Dialog = RunningDialog();
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->MakeGlobal({0, 0}), (TPoint{1, DialogTop}));
        for (int Y = 1; Y < Height - 1; ++Y) {
            const std::string Line = BannerLine(Banner.TileText, Banner.RowText.size(), Y - 1);
            const std::string Shown = Row(Y);
            const bool Covered = Y >= DialogTop && Y < DialogTop + 23;
            if (Covered) {
                EXPECT_EQ(Shown.front(), Line.front()) << "row " << Y;
                EXPECT_EQ(Shown.back(), Line[79]) << "row " << Y;
            } else {
                EXPECT_EQ(Shown, Line.substr(0, 80)) << "row " << Y;
            }
            EXPECT_EQ(Driver.AttrAt(0, Y), 0x71);
        }
        EXPECT_EQ(Driver.AttrAt(0, Height - 1), 0x70);
    });
    Key(kbAltS);
    RunApp();
}

INSTANTIATE_TEST_SUITE_P(TextScreens, ScreenLayout, testing::Values(25, 43, 50), PrintedName);

using ScreenLook = AppFixture;

TEST_F(ScreenLook, DialogFrameTitleWithoutCloseIconOrShadow) {
    Then([&] {
        const std::string Top = Row(1);
        EXPECT_EQ(Top.substr(1, 1), "\xC9"); // the active frame's corner
        EXPECT_EQ(Top.substr(78, 1), "\xBB");
        EXPECT_NE(Top.find(" Tesh Door Config "), std::string::npos);
        EXPECT_EQ(Top.find("[\xFE]"), std::string::npos); // no close icon
        // No shadow: the banner to the right of the dialog keeps the desktop colour.
        for (int Y = 1; Y < 24; ++Y)
            EXPECT_EQ(Driver.AttrAt(79, Y), 0x71) << "row " << Y;
    });
    Key(kbAltS);
    RunApp();
}

TEST_F(ScreenLook, MenuBarStaysEmptyAndF10OpensNothing) {
    Key(kbF10);
    Key(kbAltF);
    Then([&] {
        EXPECT_EQ(Row(0), std::string(80, ' '));
        EXPECT_NE(RunningDialog(), nullptr);
    });
    Key(kbAltS);
    RunApp();
}

} // namespace
