// The dialog as built: its settings, every control with its label, bounds, length, help
// context and validator, the history view, the buttons, and the order of insertion.
#include <typeinfo>
#include <vector>

#include "dialog_fixture.h"
#include "fields/drop_file_names.h"
#include "tv/button.h"
#include "tv/filter_validator.h"
#include "tv/frame.h"
#include "tv/label.h"
#include "tv/range_validator.h"

namespace {

// Digits and Hex stand for the same validator class with different character sets; Range is a
// class of its own, told apart by its limits.
enum class TCheck { None, Digits, Hex, Range };

// One expected row per control, shared by the test of the single controls and the test of the
// insertion order, so a new control needs one row at the right place.
struct TControlCase {
    std::string_view Label;
    TRect LabelBounds;
    TRect Bounds;
    // The 0 also decides whether the control is looked up with Buttons or with Line.
    int MaxLen; // 0: a Yes/No choice
    uint16_t HelpCtx;
    TCheck Validator;
    // Read only when Validator is Range; the other rows hold zeros.
    int32_t Min, Max;
    std::string_view Field; // the record field the control edits
};

// The rows must stand in the order of insertion, because ButtonsAndInsertionOrder derives its
// expected sequence from them. Right and bottom edges lie outside a view, so {30, 3, 72, 4} is 42
// cells wide and one row high.
const std::vector<TControlCase> Controls = {
    {"BBS Name", {2, 3, 29, 4}, {30, 3, 72, 4}, 40, 9001, TCheck::None, 0, 0, "BbsName"},
    {"Sysop's First Name",
     {2, 4, 29, 5},
     {30, 4, 72, 5},
     40,
     9002,
     TCheck::None,
     0,
     0,
     "SysopFirstName"},
    {"Sysop's Last Name",
     {2, 5, 29, 6},
     {30, 5, 72, 6},
     40,
     9003,
     TCheck::None,
     0,
     0,
     "SysopLastName"},
    {"Path to drop file",
     {2, 7, 29, 8},
     {30, 7, 72, 8},
     40,
     9005,
     TCheck::None,
     0,
     0,
     "DropFilePath"},
    {"Dropfile Type", {2, 8, 29, 9}, {30, 8, 65, 9}, 15, 9006, TCheck::None, 0, 0, "DropFileName"},
    {"Quiet locally?",
     {2, 9, 29, 10},
     {30, 9, 50, 10},
     0,
     9008,
     TCheck::None,
     0,
     0,
     "QuietLocally"},
    {"Locked baud rate?",
     {2, 10, 29, 11},
     {30, 10, 50, 11},
     0,
     9010,
     TCheck::None,
     0,
     0,
     "LockedBaud"},
    {"Maximum time",
     {2, 11, 29, 12},
     {30, 11, 72, 12},
     40,
     9012,
     TCheck::Range,
     2,
     65535,
     "MaxMinutes"},
    {"Inactivity timeout",
     {2, 12, 29, 13},
     {30, 12, 72, 13},
     40,
     9013,
     TCheck::Range,
     0,
     65535,
     "InactivityMinutes"},
    {"Override IRQ/Port Address?",
     {2, 13, 29, 14},
     {30, 13, 50, 14},
     0,
     9014,
     TCheck::None,
     0,
     0,
     "OverrideIrqPort"},
    {"Override IRQ #",
     {2, 14, 29, 15},
     {30, 14, 72, 15},
     2,
     9016,
     TCheck::Digits,
     0,
     0,
     "OverrideIrq"},
    {"Override Port Address",
     {2, 15, 29, 16},
     {30, 15, 72, 16},
     4,
     9017,
     TCheck::Hex,
     0,
     0,
     "OverridePort"},
    {"Sysop Security:",
     {2, 16, 23, 17},
     {30, 16, 37, 17},
     5,
     9023,
     TCheck::Digits,
     0,
     0,
     "SysopSecurity"},
    {"Total Guesses:",
     {2, 17, 23, 18},
     {30, 17, 35, 18},
     3,
     9018,
     TCheck::Range,
     1,
     255,
     "TotalGuesses"},
    {"Count Correct Guesses?",
     {2, 18, 29, 19},
     {30, 18, 50, 19},
     0,
     9019,
     TCheck::None,
     0,
     0,
     "CountCorrectGuesses"},
};

class DialogLayout : public DialogFixture {
protected:
    // The base comes first because it clears the history lists; clearing them after the build
    // would lose the drop-file names that DropFileHistoryBesideTheNameLine expects.
    void SetUp() override {
        DialogFixture::SetUp();
        Build();
    }
    // The dialog's subviews without its frame, in insertion order.
    std::vector<TView *> Inserted() const {
        std::vector<TView *> Views;
        // The frame is a subview like the others and is told apart by its type. Left in, it would
        // shift the positions that the order test compares.
        for (const auto &View : Dialog->Subviews())
            if (!dynamic_cast<TFrame *>(View.get()))
                Views.push_back(View.get());
        return Views;
    }
    // Finds a label by the control it links to, not by its text, so a label tied to the wrong
    // control is noticed. The result is null when no label links to the view.
    TLabel *LabelOf(const TView *Control) const {
        for (TView *View : Inserted())
            if (auto *Label = dynamic_cast<TLabel *>(View); Label && Label->Link == Control)
                return Label;
        return nullptr;
    }
};

TEST_F(DialogLayout, DialogSettings) {
    // Centred on the 80 x 25 screen, this size leaves one cell on each side, which is the offset
    // of 1 that ClickInDialog adds.
    EXPECT_EQ(Dialog->Size, (TPoint{78, 23}));
    EXPECT_EQ(Dialog->Title, "Tesh Door Config");
    EXPECT_TRUE(Dialog->Options & ofCentered);
    // Without the close flag the frame offers no way out besides the buttons and their keys, in
    // line with Esc and Alt-F3 leaving the dialog open.
    EXPECT_FALSE(Dialog->Flags & wfClose);
    EXPECT_TRUE(Dialog->Flags & wfMove);
    EXPECT_FALSE(Dialog->GetState(sfShadow));
    EXPECT_EQ(Dialog->Current, Dialog->Line("BbsName"));
}

TEST_F(DialogLayout, EveryControlWithItsLabel) {
    for (const TControlCase &Case : Controls) {
        // Adds the label to each failure message, since all rows run through the same lines.
        SCOPED_TRACE(std::string(Case.Label));
        TView *Control = Case.MaxLen == 0 ? static_cast<TView *>(Dialog->Buttons(Case.Field))
                                          : static_cast<TView *>(Dialog->Line(Case.Field));
        // Fatal, because the checks below read through the pointer; a missing control ends the
        // whole test, and the later rows are not looked at.
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(Control->GetBounds(), Case.Bounds);
        EXPECT_EQ(Control->HelpCtx, Case.HelpCtx);
        EXPECT_TRUE(Control->Options & ofSelectable);

        TLabel *Label = LabelOf(Control);
        ASSERT_NE(Label, nullptr);
        EXPECT_EQ(Label->Text, Case.Label);
        EXPECT_EQ(Label->GetBounds(), Case.LabelBounds);

        if (Case.MaxLen == 0) {
            auto *Buttons = Dialog->Buttons(Case.Field);
            // Compares the exact class; a cast would also accept a class derived from it.
            EXPECT_EQ(typeid(*Buttons), typeid(TNavRadioButtons));
            // The order gives the values their meaning: Yes is item 0 and No is item 1.
            EXPECT_EQ(Buttons->Items, (std::vector<std::string>{"Yes", "No"}));
            continue;
        }
        auto *Line = Dialog->Line(Case.Field);
        EXPECT_EQ(typeid(*Line), typeid(TNavInputLine));
        EXPECT_EQ(Line->MaxLen, Case.MaxLen);
        // The option has to be set on exactly those lines that have a validator: a validator
        // without it, or the option on a plain line, fails here.
        EXPECT_EQ(static_cast<bool>(Line->Options & ofValidate), Case.Validator != TCheck::None);
        TValidator *Validator = Line->Validator();
        switch (Case.Validator) {
        case TCheck::None:
            EXPECT_EQ(Validator, nullptr);
            break;
        case TCheck::Range: {
            auto *Range = dynamic_cast<TRangeValidator *>(Validator);
            ASSERT_NE(Range, nullptr);
            EXPECT_EQ(Range->Min, Case.Min);
            EXPECT_EQ(Range->Max, Case.Max);
            break;
        }
        case TCheck::Digits:
        case TCheck::Hex: {
            auto *Filter = dynamic_cast<TFilterValidator *>(Validator);
            ASSERT_NE(Filter, nullptr);
            // The cast above would also let a derived validator through, so the exact class is
            // checked too.
            EXPECT_EQ(typeid(*Filter), typeid(TFilterValidator));
            // All 256 character codes are tried, so one that is wrongly accepted shows up as well
            // as one that is missing. Hex takes both cases: 'f' belongs to the set and 'g' does
            // not.
            for (int C = 0; C < 256; ++C) {
                const bool Digit = C >= '0' && C <= '9';
                const bool Hex = Digit || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
                EXPECT_EQ(Filter->ValidChars.Contains(static_cast<uint8_t>(C)),
                          Case.Validator == TCheck::Digits ? Digit : Hex)
                    << "character " << C;
            }
            break;
        }
        }
    }
}

TEST_F(DialogLayout, DropFileHistoryBesideTheNameLine) {
    THistory *History = Dialog->DropFileHistory;
    ASSERT_NE(History, nullptr);
    EXPECT_EQ(History->GetBounds(), TRect(66, 8, 69, 9));
    EXPECT_EQ(History->Link, Dialog->Line("DropFileName"));
    EXPECT_EQ(History->HistoryId, 20);
    EXPECT_EQ(History->HelpCtx, 9007);
    // Keeps the icon out of the Tab order, which therefore has 17 stops and not 18.
    EXPECT_FALSE(History->Options & ofSelectable);
    // The "Dropfile Type" label links to the input line, not to the icon.
    EXPECT_EQ(LabelOf(History), nullptr);

    // The last name added shows first.
    const std::vector<std::string_view> Newest(DropFileNames.rbegin(), DropFileNames.rend());
    // Stops here if the count is wrong, because the loop below uses the history count to index
    // Newest.
    ASSERT_EQ(HistoryCount(20), static_cast<int>(Newest.size()));
    for (int i = 0; i < HistoryCount(20); ++i)
        EXPECT_EQ(HistoryStr(20, i), Newest[static_cast<size_t>(i)]);
}

TEST_F(DialogLayout, ButtonsAndInsertionOrder) {
    std::vector<TView *> Expected;
    for (const TControlCase &Case : Controls) {
        TView *Control = Case.MaxLen == 0 ? static_cast<TView *>(Dialog->Buttons(Case.Field))
                                          : static_cast<TView *>(Dialog->Line(Case.Field));
        // Each control is followed by its label, and the history icon comes right after the label
        // of the file name line. Fifteen controls with labels and one icon make 31 views.
        Expected.push_back(Control);
        Expected.push_back(LabelOf(Control));
        if (Case.Field == "DropFileName")
            Expected.push_back(Dialog->DropFileHistory);
    }
    const std::vector<TView *> Views = Inserted();
    // The two buttons bring the total to 33. The check is fatal because the indexes below,
    // including the second to last, rely on it.
    ASSERT_EQ(Views.size(), Expected.size() + 2);
    for (size_t i = 0; i < Expected.size(); ++i)
        EXPECT_EQ(Views[i], Expected[i]) << "subview " << i;

    auto *Save = dynamic_cast<TButton *>(Views[Views.size() - 2]);
    auto *Cancel = dynamic_cast<TButton *>(Views.back());
    ASSERT_NE(Save, nullptr);
    ASSERT_NE(Cancel, nullptr);
    // The tildes mark S as the shortcut letter; the Cancel title has none.
    EXPECT_EQ(Save->Title, "~S~ave & Exit");
    EXPECT_EQ(Save->GetBounds(), TRect(18, 20, 35, 22));
    EXPECT_EQ(Save->Command, cmOK);
    // Compares the whole flag value, so an additional flag would fail too. Save is the default
    // button and Cancel a normal one.
    EXPECT_EQ(Save->Flags, bfDefault);
    EXPECT_EQ(Save->HelpCtx, hcNoContext);
    EXPECT_EQ(Cancel->Title, "Cancel & Exit");
    EXPECT_EQ(Cancel->GetBounds(), TRect(43, 20, 62, 22));
    EXPECT_EQ(Cancel->Command, cmCancel);
    EXPECT_EQ(Cancel->Flags, bfNormal);
    EXPECT_EQ(Cancel->HelpCtx, hcNoContext);
}

} // namespace
