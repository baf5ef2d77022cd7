#pragma once
// How loading reads each of the file's lines into the record, as data: the field it fills, and
// what is done to the value after its comment is stripped, in this order: upper-cased, an empty
// value given its default, brought into range. Line 4 is split into the drop-file path and
// name instead (SplitDropFileLine).

#include <array>
#include <string_view>

#include "config/door_config.h"
#include "config/file_format.h"
#include "config/range_rules.h"

struct TLineRule {
    TString255 TDoorConfig::*Field; // nullptr for line 4, which fills two
    bool UpperCase;
    std::string_view EmptyDefault; // empty: an empty value stays empty (or is the range's)
    const TRangeRule *Range;       // nullptr: no range
    bool OnlyWithOverride;         // read only while line 9 turns the override on, else empty
};

// In line order, from line 1.
inline constexpr std::array<TLineRule, DoorConfigLineCount> LineRules{{
    {&TDoorConfig::BbsName, false, {}, nullptr, false},
    {&TDoorConfig::SysopFirstName, false, {}, nullptr, false},
    {&TDoorConfig::SysopLastName, false, {}, nullptr, false},
    {nullptr, true, {}, nullptr, false},
    {&TDoorConfig::QuietLocally, true, {}, nullptr, false},
    {&TDoorConfig::LockedBaud, true, {}, nullptr, false},
    {&TDoorConfig::MaxMinutes, false, {}, &MaxMinutesRange, false},
    {&TDoorConfig::InactivityMinutes, false, "3", &InactivityMinutesRange, false},
    {&TDoorConfig::OverrideIrqPort, true, "NO", nullptr, false},
    {&TDoorConfig::OverrideIrq, true, {}, nullptr, true},
    {&TDoorConfig::OverridePort, true, {}, nullptr, true},
    {&TDoorConfig::SysopSecurity, true, {}, nullptr, false},
    {&TDoorConfig::TotalGuesses, false, "5", &TotalGuessesRange, false},
    {&TDoorConfig::CountCorrectGuesses, true, "YES", nullptr, false},
}};
