#pragma once
// --check: what loading the file would change, and what "Save & Exit" would refuse.

#include <string>
#include <string_view>
#include <vector>

#include "config/load.h"

// How much a finding matters to the door.
enum class TSeverity {
    // Loading only respells the value, and the door reads the same: the letter case of a hex
    // port, of a Yes/No text, of the drop-file path and name; a Yes/No text that saving writes
    // as YES or NO of the same meaning; an empty value that takes its default; a number that
    // loads as the same number spelt otherwise.
    Note,
    // A value is lost, cut, moved or brought into range, or "Save & Exit" would refuse it: a
    // line missing or beyond the fourteenth, LF line ends, a line or value longer than what is
    // read or shown, an override line thrown away, a number that loads as another.
    Problem,
};

struct TFinding {
    int Line;          // the file's line, from 1; 15 for lines after the fourteenth
    std::string Field; // the record field's name, or "-" for lines that hold none
    std::string Message;
    TSeverity Severity = TSeverity::Problem;
    // For a value that loading replaces (out of range, thrown away, an empty one without its
    // default): the text the file held and the text it loads as.
    bool Replaced = false;
    std::string Held;
    std::string Loaded;
};

// The findings for the file's lines, in line order.
std::vector<TFinding> CheckDoorConfig(const TDoorConfigFile &File);

// Whether any of the findings is a problem (--check then exits with 2).
bool HasProblem(const std::vector<TFinding> &Findings);

// "note" or "problem".
std::string_view SeverityName(TSeverity Severity);

// A finding as the command line shows it, "FILE:LINE: Field: message" for a problem and
// "FILE:LINE: Field: note: message" for a note, and a line break. The message shows a value's
// control bytes as \xNN already; with Glyphs (a UTF-8 locale) its other bytes from 128 become
// the dialog's characters, else they stay the file's.
std::string FindingLine(std::string_view FileName, const TFinding &Finding, bool Glyphs);
