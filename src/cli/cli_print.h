#pragma once
// --print and --get: the loaded record on standard output.

#include <string>

#include "config/door_config.h"
#include "fields/field_rules.h"

#include <string_view>

// How values are written: as the record's bytes (for files and pipes, and --raw), with every
// control byte shown as \xNN (for a terminal, which would obey them), or each byte as the
// character the dialog shows for it (in a UTF-8 locale).
enum class TPrintBytes { Raw, Escaped, Glyphs };

// How standard output takes values: the file's bytes with Raw (--raw); else with Utf8 (a UTF-8
// locale) the dialog's characters; else the bytes, with control bytes as \xNN on a terminal.
TPrintBytes BytesForOutput(bool Raw, bool Utf8);

// Every field as Name=Value, one a line, in record order.
std::string PrintedRecord(const TDoorConfig &Config, TPrintBytes Bytes);

// One field's value and a line break.
std::string PrintedField(const TDoorConfig &Config, const TFieldRule &Rule, TPrintBytes Bytes);

// A value as Bytes asks.
std::string PrintedValue(std::string_view Value, TPrintBytes Bytes);

// Text with its control bytes (0 to 31, 127, and the 8-bit controls 128 to 159) as \xNN.
std::string EscapeControlBytes(std::string_view Text);
