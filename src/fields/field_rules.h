#pragma once
// The settings of the door's record as data, one row each: the name the command line takes, the
// dialog's label, the file's line, the control's width and the most characters it holds, the
// help context, what the line takes, and how the control's value goes back into the record on
// saving; its default and the loader's rule come with it from the record and the loader. Free of
// views, so that everything that edits the record (the dialog, the command line, --check) reads the
// same rows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/door_config.h"
#include "config/file_format.h"
#include "fields/field_check.h"

// How a control's value becomes the record's text when the dialog is saved.
enum class TReadBack {
    AsTyped,      // the text as it stands
    Path,         // upper-cased, with one trailing "\" when not empty
    UpperCase,    // upper-cased
    WhenOverride, // the text while OverrideIrqPort (as read back) is "YES", else empty
    YesNo,        // a Yes/No choice: "YES" for the choice 0, "NO" for 1
};

struct TFieldRule {
    std::string_view Name; // the record field's name
    TString255 TDoorConfig::*Field;
    std::string_view Label;
    int Line;         // the file's line that holds it, from 1 (line 4 holds two)
    int Width;        // the control's columns in the dialog
    int MaxLen;       // the most characters the input line holds; 0 for a Yes/No choice
    uint16_t HelpCtx; // a Yes/No choice reports it for "Yes" and the next number for "No"
    TFieldCheck Check;
    TReadBack ReadBack;

    // A Yes/No choice (radio buttons) rather than an input line.
    constexpr bool IsYesNo() const { return ReadBack == TReadBack::YesNo; }
};

constexpr std::size_t FieldCount = 15;

// In the record's order, which is also the dialog's Tab order and the order of reading back.
inline constexpr std::array<TFieldRule, FieldCount> FieldRules{{
    {"BbsName", &TDoorConfig::BbsName, "BBS Name", 1, 42, 40, 9001, NoCheck, TReadBack::AsTyped},
    {"SysopFirstName", &TDoorConfig::SysopFirstName, "Sysop's First Name", 2, 42, 40, 9002, NoCheck,
     TReadBack::AsTyped},
    {"SysopLastName", &TDoorConfig::SysopLastName, "Sysop's Last Name", 3, 42, 40, 9003, NoCheck,
     TReadBack::AsTyped},
    {"DropFilePath", &TDoorConfig::DropFilePath, "Path to drop file", 4, 42, 40, 9005, NoCheck,
     TReadBack::Path},
    {"DropFileName", &TDoorConfig::DropFileName, "Dropfile Type", 4, 35, 15, 9006, NoCheck,
     TReadBack::UpperCase},
    {"QuietLocally", &TDoorConfig::QuietLocally, "Quiet locally?", 5, 20, 0, 9008, NoCheck,
     TReadBack::YesNo},
    {"LockedBaud", &TDoorConfig::LockedBaud, "Locked baud rate?", 6, 20, 0, 9010, NoCheck,
     TReadBack::YesNo},
    {"MaxMinutes", &TDoorConfig::MaxMinutes, "Maximum time", 7, 42, 40, 9012, NumberIn(2, 65535),
     TReadBack::AsTyped},
    {"InactivityMinutes", &TDoorConfig::InactivityMinutes, "Inactivity timeout", 8, 42, 40, 9013,
     NumberIn(0, 65535), TReadBack::AsTyped},
    {"OverrideIrqPort", &TDoorConfig::OverrideIrqPort, "Override IRQ/Port Address?", 9, 20, 0, 9014,
     NoCheck, TReadBack::YesNo},
    {"OverrideIrq", &TDoorConfig::OverrideIrq, "Override IRQ #", 10, 42, 2, 9016, Digits,
     TReadBack::WhenOverride},
    {"OverridePort", &TDoorConfig::OverridePort, "Override Port Address", 11, 42, 4, 9017,
     HexDigits, TReadBack::WhenOverride},
    {"SysopSecurity", &TDoorConfig::SysopSecurity, "Sysop Security:", 12, 7, 5, 9023, Digits,
     TReadBack::AsTyped},
    // The range the loader brings the value into: 0 or 256 would be read as 1 or 255.
    {"TotalGuesses", &TDoorConfig::TotalGuesses, "Total Guesses:", 13, 5, 3, 9018, NumberIn(1, 255),
     TReadBack::AsTyped},
    {"CountCorrectGuesses", &TDoorConfig::CountCorrectGuesses, "Count Correct Guesses?", 14, 20, 0,
     9019, NoCheck, TReadBack::YesNo},
}};

// How loading reads the field's line: the loader's own row, which it keeps below this room (line
// 4's is the split into path and name).
inline const TLineRule &LoadRule(const TFieldRule &Rule) {
    return LineRules[static_cast<std::size_t>(Rule.Line - 1)];
}
// What the field holds before any file is read: the record's default.
inline std::string DefaultText(const TFieldRule &Rule) {
    return (TDoorConfig{}.*Rule.Field).Str();
}

// The row of the first field the file's line Line (from 1 to DoorConfigLineCount) holds.
const TFieldRule &FirstFieldOfLine(int Line);

// The rule of the record field called Name, or nullptr.
const TFieldRule *FindFieldRule(std::string_view Name);

// The Yes/No choice a field's text opens with: 0 ("Yes") when it contains "YES", else 1 ("No").
uint16_t YesNoChoice(std::string_view Text);
// The text a Yes/No choice is saved as: "YES" for 0, "NO" for 1.
std::string_view YesNoText(uint16_t Choice);
// The drop-file path as saved: upper-cased, one "\" appended unless empty or already there.
std::string DropFilePathText(std::string_view Text);
// An override line as saved: its text while the override is exactly "YES", else empty.
std::string OverrideText(std::string_view Text, std::string_view OverrideIrqPort);
// The characters a line refuses as a validator refuses one outside its set (the key does
// nothing), because the file could not give them back: a ";" starts the comment on loading in
// every line but line 4's path, and a "\" or ":" in the drop-file name would load as part of
// the path.
std::string_view RefusedChars(const TFieldRule &Rule);
// Whether Text holds none of the line's refused characters.
bool HoldsNoRefusedChar(const TFieldRule &Rule, std::string_view Text);
// A stored value longer than its line opens cut to the line's length. In a line without a
// validator, left as it opened, it is kept whole, so that saving never shortens a name or path
// the sysop did not touch; a validated line gives what it holds and its validator passed.
std::string KeptText(const TFieldRule &Rule, std::string_view Shown, std::string_view Stored);
// An input line's text as saved under Rule; Config holds the fields read back before it.
std::string ReadBackText(const TFieldRule &Rule, std::string_view Text, const TDoorConfig &Config);
