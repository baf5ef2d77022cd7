/*
 * Builds the record by taking each line by its number, cutting off its comment, then upper-casing
 * it, filling in a default or applying a range rule as that setting needs. Defaults go in before
 * the range rules, and the override switch is settled before the two lines that depend on it.
 */
#include "config/normalise.h"

#include "config/drop_file_split.h"
#include "config/range_rules.h"
#include "config/text_helpers.h"

namespace {

constexpr std::size_t InactivityLine = 8, OverrideLine = 9, TotalGuessesLine = 13,
                      CountCorrectLine = 14;

TString255 OrDefault(TString255 Value, std::size_t LineNumber) {
    if (Value.empty())
        Value = EmptyValueDefault(LineNumber);
    return Value;
}

} // namespace

std::string_view EmptyValueDefault(std::size_t LineNumber) {
    switch (LineNumber) {
    case InactivityLine:
        return "3";
    case OverrideLine:
        return "NO";
    case TotalGuessesLine:
        return "5";
    case CountCorrectLine:
        return "YES";
    default:
        return {};
    }
}

TDoorConfig NormaliseDoorConfig(const TDoorConfigLines &Lines) {
    const auto Value = [&Lines](std::size_t LineNumber) {
        return StripComment(Lines[LineNumber - 1].Text);
    };
    const auto Upper = [&Value](std::size_t LineNumber) { return UpperStr(Value(LineNumber)); };

    TDoorConfig Config;
    Config.BbsName = Value(1);
    Config.SysopFirstName = Value(2);
    Config.SysopLastName = Value(3);
    // The raw text goes in rather than Value(4), because a ";" may belong to the directory:
    // "C:\A;B\DOOR.SYS ;x" splits into "C:\A;B\" and "DOOR.SYS".
    auto DropFile =
        SplitDropFileLine(Lines[DropFileLineNumber - 1].Text.View().substr(0, DropFileLineLength));
    Config.DropFilePath = DropFile.Path;
    Config.DropFileName = DropFile.Name;
    Config.QuietLocally = Upper(5);
    Config.LockedBaud = Upper(6);
    Config.MaxMinutes = ApplyRangeRule(Value(7), MaxMinutesRange);
    Config.InactivityMinutes =
        ApplyRangeRule(OrDefault(Value(InactivityLine), InactivityLine), InactivityMinutesRange);
    Config.OverrideIrqPort = OrDefault(Upper(OverrideLine), OverrideLine);
    if (IsYes(Config.OverrideIrqPort)) {
        Config.OverrideIrq = Upper(10);
        Config.OverridePort = Upper(11);
    }
    Config.SysopSecurity = Upper(12);
    Config.TotalGuesses =
        ApplyRangeRule(OrDefault(Value(TotalGuessesLine), TotalGuessesLine), TotalGuessesRange);
    Config.CountCorrectGuesses = OrDefault(Upper(CountCorrectLine), CountCorrectLine);
    return Config;
}
