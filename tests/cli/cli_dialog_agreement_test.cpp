// --set against the real dialog: the same typing, then "Save & Exit", gives the same record.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_set.h"
#include "config/config.h"
#include "dialog/dialog.h"
#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/history_list.h"
#include "tv/program.h"

namespace {

struct TAgreementCase {
    TDoorConfig Loaded;
    std::map<std::string, std::string> Typed; // input lines, by field name
    std::map<std::string, uint16_t> Chosen;   // Yes/No choices (0 "Yes", 1 "No")
};

// The position of each field in the dialog's Tab order, from the first line (0).
std::size_t TabPosition(std::string_view Name) {
    for (std::size_t I = 0; I < FieldRules.size(); ++I)
        if (FieldRules[I].Name == Name)
            return I;
    ADD_FAILURE() << Name;
    return 0;
}

TDoorConfig SavedByTheDialog(const TAgreementCase &Case) {
    ClearHistory();
    THeadlessDriver Driver({80, 25});
    TApplication App(Driver, TProgInit{&TProgram::InitStatusLine, &TProgram::InitMenuBar,
                                       &TProgram::InitDesktop});
    auto Dialog = BuildConfigDialog(Case.Loaded);
    TNavRadioButtons *Buttons[] = {Dialog->QuietLocallyButtons, Dialog->LockedBaudButtons,
                                   Dialog->OverrideIrqPortButtons,
                                   Dialog->CountCorrectGuessesButtons};
    const char *ButtonNames[] = {"QuietLocally", "LockedBaud", "OverrideIrqPort",
                                 "CountCorrectGuesses"};
    for (std::size_t I = 0; I < 4; ++I)
        if (const auto Choice = Case.Chosen.find(ButtonNames[I]); Choice != Case.Chosen.end())
            Buttons[I]->SetData(Choice->second);
    // Tab from the first line to each typed line in turn: the focus selects a line's whole
    // text, so typing replaces it.
    std::size_t At = 0;
    for (const auto &Rule : FieldRules) {
        const auto Typed = Case.Typed.find(std::string(Rule.Name));
        if (Typed == Case.Typed.end())
            continue;
        for (; At < TabPosition(Rule.Name); ++At)
            Driver.PushKey(kbTab);
        if (Typed->second.empty())
            Driver.PushKey(kbCtrlY);
        else
            Driver.PushText(Typed->second);
    }
    Driver.Push(TEvent::Command(evCommand, cmOK));
    EXPECT_EQ(TProgram::Desktop->ExecView(Dialog), cmOK);
    TDoorConfig Saved = Case.Loaded;
    ReadConfigDialog(*Dialog, Saved);
    Dialog.reset();
    ClearHistory();
    return Saved;
}

TDoorConfig SavedBySet(const TAgreementCase &Case) {
    std::vector<std::string> Assignments;
    for (const auto &[Name, Text] : Case.Typed)
        Assignments.push_back(Name + "=" + Text);
    for (const auto &[Name, Choice] : Case.Chosen)
        Assignments.push_back(Name + "=" + (Choice == 0 ? "yes" : "no"));
    auto Values = DialogValuesOf(Case.Loaded);
    // --set alone refuses an IRQ or port that saving drops, which the dialog drops in silence;
    // the values are put all the same.
    for (const auto &Refusal : ApplyAssignments(Assignments, Values))
        EXPECT_TRUE(Refusal.Field == "OverrideIrq" || Refusal.Field == "OverridePort")
            << Refusal.Field << ": " << Refusal.Message;
    EXPECT_TRUE(SaveRefusals(Values).empty());
    return ReadBack(Values, Case.Loaded);
}

TEST(SetAgreesWithTheDialog, TheSameTypingSavesTheSameRecord) {
    TDoorConfig Odd;
    Odd.BbsName = std::string(60, 'B'); // longer than its line
    Odd.QuietLocally = "EYES";
    Odd.LockedBaud = "";
    Odd.OverrideIrqPort = "YES";
    Odd.OverrideIrq = "5";
    Odd.OverridePort = "3F8";
    Odd.DropFilePath = "C:";
    Odd.DropFileName = "PCBOARD.SYS14";

    const std::vector<TAgreementCase> Cases{
        {TDoorConfig{}, {}, {}},
        {TDoorConfig{},
         {{"BbsName", "  The Board"},
          {"DropFilePath", "c:\\doors"},
          {"DropFileName", "door.sys1"},
          {"MaxMinutes", "+0090"},
          {"OverridePort", "2f8"},
          {"TotalGuesses", "007"}},
         {{"QuietLocally", 0}}},
        {Odd, {}, {}},
        {Odd, {{"OverridePort", "2f8"}, {"SysopSecurity", ""}}, {{"OverrideIrqPort", 1}}},
        {Odd, {{"SysopLastName", "x"}, {"InactivityMinutes", "0"}}, {{"CountCorrectGuesses", 1}}},
    };
    for (std::size_t I = 0; I < Cases.size(); ++I)
        EXPECT_EQ(SavedBySet(Cases[I]), SavedByTheDialog(Cases[I])) << "case " << I;

    // The typing reached the dialog's lines.
    const auto Typed = SavedByTheDialog(Cases[1]);
    EXPECT_EQ(Typed.BbsName, "  The Board");
    EXPECT_EQ(Typed.DropFilePath, "C:\\DOORS\\");
    EXPECT_EQ(Typed.OverridePort, "");
    EXPECT_EQ(Typed.QuietLocally, "YES");
    EXPECT_EQ(SavedByTheDialog(Cases[3]).SysopSecurity, "");
}

} // namespace
