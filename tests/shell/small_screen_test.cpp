// Terminals smaller than the dialog: the dialog's top-left corner stays on screen, every
// control stays reachable, growing centres it again, and no size down to 1 x 1 breaks the run.
#include <algorithm>

#include "app_fixture.h"

namespace {

class SmallScreen : public AppFixture {
protected:
    SmallScreen() : AppFixture({80, 25}) {}
};

TEST_F(SmallScreen, ShrinkingKeepsTheCornerOnScreenAndGrowingCentresAgain) {
    Driver.PushResize({40, 12});
    Then([&] {
        TConfigDialog *Dialog = RunningDialog();
        ASSERT_NE(Dialog, nullptr);
        const TPoint Corner = Dialog->MakeGlobal({0, 0});
        EXPECT_EQ(Corner, (TPoint{0, 1})); // the desktop's top-left corner
        EXPECT_EQ(Driver.Screen().Size(), (TPoint{40, 12}));
    });
    // Every control can still be reached with Tab.
    std::vector<TView *> Visited;
    for (int i = 0; i < 17; ++i) {
        Then([&] { Visited.push_back(RunningDialog()->Current); });
        Key(kbTab);
    }
    Driver.PushResize({79, 24}); // one short of the dialog in each direction
    Then([&] { EXPECT_EQ(RunningDialog()->MakeGlobal({0, 0}), (TPoint{0, 1})); });
    Driver.PushResize({100, 40});
    Then([&] { EXPECT_EQ(RunningDialog()->MakeGlobal({0, 0}), (TPoint{11, 1 + (38 - 23) / 2})); });
    Driver.PushResize({80, 25});
    Then([&] { EXPECT_EQ(RunningDialog()->MakeGlobal({0, 0}), (TPoint{1, 1})); });
    Key(kbAltS);
    RunApp();
    ASSERT_EQ(Visited.size(), 17u);
    std::sort(Visited.begin(), Visited.end());
    EXPECT_EQ(std::unique(Visited.begin(), Visited.end()), Visited.end());
    EXPECT_EQ(Read().size(), 871u);
}

class AnySize : public AppFixture, public testing::WithParamInterface<TPoint> {
protected:
    AnySize() : AppFixture(GetParam()) {}
};

TEST_P(AnySize, EditsAndSavesAtEverySize) {
    Type("Night Owl");
    for (int i = 0; i < 17; ++i)
        Key(kbTab);
    Driver.PushResize({1, 1});
    Key(kbTab);
    Driver.PushResize({3, 2});
    Driver.PushResize(GetParam());
    Key(kbShiftTab);
    Key(kbTab);
    Key(kbAltS);
    RunApp();
    const std::string Saved = Read();
    EXPECT_EQ(Saved.substr(0, 9), "Night Owl");
    EXPECT_EQ(Saved.size(), 871u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnySize,
                         testing::Values(TPoint{1, 1}, TPoint{2, 2}, TPoint{1, 40}, TPoint{120, 1},
                                         TPoint{10, 3}, TPoint{78, 23}, TPoint{80, 24},
                                         TPoint{200, 60}),
                         [](const testing::TestParamInfo<TPoint> &Info) {
                             return std::to_string(Info.param.X) + "x" +
                                    std::to_string(Info.param.Y);
                         });

} // namespace
