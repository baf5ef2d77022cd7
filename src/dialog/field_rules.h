#pragma once
// What the configuration dialog applies to each setting of the door's record: its label, its
// line length, its help context, its validator, whether it is a Yes/No choice, and how the
// control's value goes back into the record on saving. Free of views, so that everything that
// edits the record (the dialog, the command line) treats a setting alike.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "config/door_config.h"
#include "tv/char_set.h"
#include "tv/validator.h"

// The characters the digit fields accept: "0" to "9".
extern const TCharSet DigitChars;
// The characters the port address field accepts: "0" to "9", "A" to "F", "a" to "f".
extern const TCharSet HexDigitChars;

// The history list of drop-file names behind the drop-file name line.
constexpr uint8_t DropFileHistoryId = 20;

// How a control's value becomes the record's text when the dialog is saved.
enum class TReadBack {
    AsTyped,      // the text as it stands
    Path,         // upper-cased, with one trailing "\" when not empty
    UpperCase,    // upper-cased
    WhenOverride, // the text while OverrideIrqPort (as read back) is "YES", else empty
    YesNo,        // a Yes/No choice: "YES" for the choice 0, "NO" for 1
};

using TValidatorFactory = std::unique_ptr<TValidator> (*)();

std::unique_ptr<TValidator> MakeMaxMinutesValidator();
std::unique_ptr<TValidator> MakeInactivityMinutesValidator();
std::unique_ptr<TValidator> MakeDigitValidator();
std::unique_ptr<TValidator> MakeHexDigitValidator();

struct TFieldRule {
    std::string_view Name; // the record field's name
    TString255 TDoorConfig::*Field;
    std::string_view Label;
    int MaxLen;       // the input line's maximum length; 0 for a Yes/No choice
    uint16_t HelpCtx; // a Yes/No choice reports it for "Yes" and the next number for "No"
    TValidatorFactory MakeValidator; // nullptr: the line takes any character
    TReadBack ReadBack;

    // A Yes/No choice (radio buttons) rather than an input line.
    constexpr bool IsYesNo() const { return ReadBack == TReadBack::YesNo; }
};

constexpr std::size_t FieldCount = 15;

// In the record's order, which is also the dialog's Tab order and the order of reading back.
inline constexpr std::array<TFieldRule, FieldCount> FieldRules{{
    {"BbsName", &TDoorConfig::BbsName, "BBS Name", 40, 9001, nullptr, TReadBack::AsTyped},
    {"SysopFirstName", &TDoorConfig::SysopFirstName, "Sysop's First Name", 40, 9002, nullptr,
     TReadBack::AsTyped},
    {"SysopLastName", &TDoorConfig::SysopLastName, "Sysop's Last Name", 40, 9003, nullptr,
     TReadBack::AsTyped},
    {"DropFilePath", &TDoorConfig::DropFilePath, "Path to drop file", 40, 9005, nullptr,
     TReadBack::Path},
    {"DropFileName", &TDoorConfig::DropFileName, "Dropfile Type", 15, 9006, nullptr,
     TReadBack::UpperCase},
    {"QuietLocally", &TDoorConfig::QuietLocally, "Quiet locally?", 0, 9008, nullptr,
     TReadBack::YesNo},
    {"LockedBaud", &TDoorConfig::LockedBaud, "Locked baud rate?", 0, 9010, nullptr,
     TReadBack::YesNo},
    {"MaxMinutes", &TDoorConfig::MaxMinutes, "Maximum time", 40, 9012, &MakeMaxMinutesValidator,
     TReadBack::AsTyped},
    {"InactivityMinutes", &TDoorConfig::InactivityMinutes, "Inactivity timeout", 40, 9013,
     &MakeInactivityMinutesValidator, TReadBack::AsTyped},
    {"OverrideIrqPort", &TDoorConfig::OverrideIrqPort, "Override IRQ/Port Address?", 0, 9014,
     nullptr, TReadBack::YesNo},
    {"OverrideIrq", &TDoorConfig::OverrideIrq, "Override IRQ #", 2, 9016, &MakeDigitValidator,
     TReadBack::WhenOverride},
    {"OverridePort", &TDoorConfig::OverridePort, "Override Port Address", 4, 9017,
     &MakeHexDigitValidator, TReadBack::WhenOverride},
    {"SysopSecurity", &TDoorConfig::SysopSecurity, "Sysop Security:", 5, 9023, &MakeDigitValidator,
     TReadBack::AsTyped},
    {"TotalGuesses", &TDoorConfig::TotalGuesses, "Total Guesses:", 3, 9018, &MakeDigitValidator,
     TReadBack::AsTyped},
    {"CountCorrectGuesses", &TDoorConfig::CountCorrectGuesses, "Count Correct Guesses?", 0, 9019,
     nullptr, TReadBack::YesNo},
}};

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
