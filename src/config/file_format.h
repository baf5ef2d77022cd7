#pragma once
// The layout of the door's configuration file: fourteen lines in a fixed order, each the value
// padded to 35 characters and followed by its comment, every line ended by CR LF; and how
// loading reads each line.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "config/door_config.h"
#include "config/range_rules.h"

constexpr std::size_t DoorConfigLineCount = 14;

// The longest part of line 4 (the drop-file path and name) that the loader reads.
constexpr std::size_t DropFileLineLength = 79;
constexpr std::size_t DropFileLineNumber = 4;

// Each line as data: the field it holds, the comment written after its value, and how loading
// reads the value once its comment is stripped, in this order: upper-cased, an empty value
// given its default, brought into range. Line 4 holds two fields, split into the drop-file path
// and name (SplitDropFileLine).
struct TLineRule {
    TString255 TDoorConfig::*Field; // nullptr for line 4: DropFilePath then DropFileName
    std::string_view Comment;
    bool UpperCase;
    std::string_view EmptyDefault; // empty: an empty value stays empty (or is the range's)
    const TRangeRule *Range;       // nullptr: no range
    bool OnlyWithOverride;         // read only while line 9 turns the override on, else empty
};

// In line order, from line 1.
inline constexpr std::array<TLineRule, DoorConfigLineCount> LineRules{{
    {&TDoorConfig::BbsName, ";The BBS name", false, {}, nullptr, false},
    {&TDoorConfig::SysopFirstName, ";Sysop's First Name", false, {}, nullptr, false},
    {&TDoorConfig::SysopLastName, ";Sysop's Last Name", false, {}, nullptr, false},
    {nullptr, ";The dropfile path and name", true, {}, nullptr, false},
    {&TDoorConfig::QuietLocally, ";Silent local operation?", true, {}, nullptr, false},
    {&TDoorConfig::LockedBaud, ";Locked baud rate?", true, {}, nullptr, false},
    {&TDoorConfig::MaxMinutes,
     ";Maximum minutes allowed in door",
     false,
     {},
     &MaxMinutesRange,
     false},
    {&TDoorConfig::InactivityMinutes, ";minutes of inactivity before door timeouts", false, "3",
     &InactivityMinutesRange, false},
    {&TDoorConfig::OverrideIrqPort, ";Override interrupt values?", true, "NO", nullptr, false},
    {&TDoorConfig::OverrideIrq, ";    override IRQ to use", true, {}, nullptr, true},
    {&TDoorConfig::OverridePort,
     ";    override 4 digit port address in hex",
     true,
     {},
     nullptr,
     true},
    {&TDoorConfig::SysopSecurity, ";Sysop security level!", true, {}, nullptr, false},
    {&TDoorConfig::TotalGuesses, ";Total Guesses per day", false, "5", &TotalGuessesRange, false},
    {&TDoorConfig::CountCorrectGuesses, ";Count correct guesses?", true, "YES", nullptr, false},
}};

// The comment written after each line's value, in line order.
inline constexpr std::array<std::string_view, DoorConfigLineCount> DoorConfigComments = [] {
    std::array<std::string_view, DoorConfigLineCount> Comments{};
    for (std::size_t I = 0; I < DoorConfigLineCount; ++I)
        Comments[I] = LineRules[I].Comment;
    return Comments;
}();

// The file's bytes for Config, written exactly as the record holds the values: nothing is
// upper-cased or range-checked here.
std::string FormatDoorConfig(const TDoorConfig &Config);
