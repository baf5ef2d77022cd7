// Long random sessions of keys, clicks and resizes: the dialog never breaks, and whatever it
// is saved with reads back in the form the door's file expects.
#include <random>

#include "dialog/field_validator.h"
#include "dialog_fixture.h"
#include "support/case_name.h"

namespace {

// Drawn from with equal odds by two of the eight cases in the session below; printable text,
// clicks and resizes come from other cases. The draw is a modulo of the table's size, so adding or
// moving an entry changes what every seed plays.
constexpr uint16_t Keys[] = {kbTab,   kbShiftTab, kbEnter, kbUp,  kbDown, kbLeft,  kbRight,
                             kbHome,  kbEnd,      kbBack,  kbDel, kbIns,  kbCtrlY, kbEsc,
                             kbAltF3, kbPgUp,     kbPgDn,  kbF10, kbAltS, kbAltK};

class DialogRandomKeys : public DialogFixture, public testing::WithParamInterface<unsigned> {};

TEST_P(DialogRandomKeys, NeverBreaksAndSavesOnlyWhatTheFileTakes) {
    Config.BbsName = "Night Owl";
    Config.MaxMinutes = "12.7"; // starts invalid
    Config.OverrideIrqPort = "YES";
    std::mt19937 Random(GetParam());
    // Gives 0 to N-1; N must be above 0. The standard fixes the sequence of mt19937 but not the
    // results of its distributions, hence the plain modulo.
    auto Below = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
    for (int Step = 0; Step < 400; ++Step) {
        // Cases 4 to 7 fall to the default, so about half of the 400 steps type a character, a
        // quarter press a key, an eighth click and one in eighty resizes.
        switch (Below(8)) {
        case 0:
            // Points run to column 81 and row 26, so some fall outside an 80 by 25 screen.
            Driver.PushClick({Below(82), Below(27)}, Below(4) == 0);
            break;
        case 1:
            if (Below(10) == 0)
                Driver.PushResize({1 + Below(100), 1 + Below(40)});
            break;
        case 2:
        case 3:
            Key(Keys[Below(static_cast<int>(std::size(Keys)))]);
            break;
        default: {
            // One character in four is any byte from 32 to 255; the others come from the 16
            // listed, which numeric fields partly accept. A longer list needs a larger bound than
            // 16.
            const char Typed[] = {
                static_cast<char>(Below(4) == 0 ? 32 + Below(224) : "0123456789+-.aF "[Below(16)]),
                0};
            Type(Typed);
        }
        }
    }
    // Save; when a field is invalid, the rest closes its error box and cancels.
    Driver.PushResize({80, 25});
    Key(kbAltS);
    for (int i = 0; i < 4; ++i)
        Finish();

    uint16_t Result = cmCancel;
    try {
        Result = Run();
    } catch (const THeadlessDriver::ScriptExhausted &) {
        GTEST_SKIP() << "the session ended with a window still open";
    }
    // A cancelled session saves nothing to check; it has still shown that the dialog survived.
    if (Result != cmOK)
        return;
    const TDoorConfig Read = ReadBack();
    for (const auto *Field :
         {&Read.QuietLocally, &Read.LockedBaud, &Read.OverrideIrqPort, &Read.CountCorrectGuesses})
        EXPECT_TRUE(*Field == "YES" || *Field == "NO") << Field->Str();
    EXPECT_TRUE(Read.DropFilePath.empty() || Read.DropFilePath.View().back() == '\\');
    if (Read.OverrideIrqPort == "NO") {
        EXPECT_TRUE(Read.OverrideIrq.empty());
        EXPECT_TRUE(Read.OverridePort.empty());
    }
    // Fields without a check yield a null validator and are skipped. Override lines blanked by
    // "NO" still pass, as their validators accept an empty text.
    for (const TFieldRule &Rule : FieldRules)
        if (auto Validator = MakeFieldValidator(Rule.Check)) {
            const TString255 &Value = Read.*Rule.Field;
            EXPECT_TRUE(Validator->IsValid(Value)) << Rule.Name << " " << Value.Str();
        }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DialogRandomKeys, testing::Range(1u, 41u), PrintedName);

} // namespace
