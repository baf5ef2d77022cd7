#pragma once
// The layout of the door's configuration file: fourteen lines in a fixed order, each the value
// padded to 35 characters and followed by its comment, every line ended by CR LF.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "config/door_config.h"

constexpr std::size_t DoorConfigLineCount = 14;

// The longest part of line 4 (the drop-file path and name) that the loader reads.
constexpr std::size_t DropFileLineLength = 79;
constexpr std::size_t DropFileLineNumber = 4;

// The comment written after each line's value, in line order.
inline constexpr std::array<std::string_view, DoorConfigLineCount> DoorConfigComments{
    ";The BBS name",
    ";Sysop's First Name",
    ";Sysop's Last Name",
    ";The dropfile path and name",
    ";Silent local operation?",
    ";Locked baud rate?",
    ";Maximum minutes allowed in door",
    ";minutes of inactivity before door timeouts",
    ";Override interrupt values?",
    ";    override IRQ to use",
    ";    override 4 digit port address in hex",
    ";Sysop security level!",
    ";Total Guesses per day",
    ";Count correct guesses?",
};

// The file's bytes for Config, written exactly as the record holds the values: nothing is
// upper-cased or range-checked here.
std::string FormatDoorConfig(const TDoorConfig &Config);
