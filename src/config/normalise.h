#pragma once
// Turning the file's fourteen lines into the record, as the loader does, by the rows of
// LineRules: comments removed, upper-casing, the drop-file split, defaults for some empty values
// and the range rules.

#include <array>
#include <cstddef>
#include <string_view>

#include "config/door_config.h"
#include "config/file_format.h"
#include "config/line_reader.h"

// The lines as read: line 4 holds at most its first 79 characters, the others 255.
using TDoorConfigLines = std::array<TFileLine, DoorConfigLineCount>;

// The record the lines load as, starting from the defaults. Lines 10 and 11 are used only when
// line 9 turns the override on; otherwise the IRQ and port keep their (empty) defaults.
TDoorConfig NormaliseDoorConfig(const TDoorConfigLines &Lines);
