#pragma once
// --set: settings changed as typing them into the dialog would, then saved as "Save & Exit"
// saves them.

#include <string>
#include <vector>

#include "config/door_config.h"
#include "fields/field_rules.h"

// The dialog's controls as they stand: each input line's text, each Yes/No choice.
struct TDialogValues {
    std::array<std::string, FieldCount> Texts;  // of the input lines; unused for Yes/No choices
    std::array<uint16_t, FieldCount> Choices{}; // 0 "Yes", 1 "No"; unused for input lines
};

struct TRefusal {
    std::string Field;
    std::string Message;
};

// How the bytes of a value given on the command line become the file's.
enum class TValueBytes {
    FileBytes, // --raw: the bytes are the file's own, stored as given
    Utf8,      // a UTF-8 locale: each character becomes its code page 437 byte
    Ascii,     // any other locale: a byte above 0x7F is refused, since what it means is unknown
};

// The controls as BuildConfigDialog fills them from Config: texts cut to their line's length.
TDialogValues DialogValuesOf(const TDoorConfig &Config);

// Puts each "FIELD=VALUE" into the controls. A refusal names the field: an unknown name, a
// value longer than its line, a character its validator does not take while typing or that
// the file could not give back, a Yes/No value other than yes or no (in any case), or an
// override IRQ or port that saving would drop because the override is not left at YES. With
// TValueBytes::Utf8 each value's characters become their code page 437 bytes first, and a
// length counts characters.
std::vector<TRefusal> ApplyAssignments(const std::vector<std::string> &Assignments,
                                       TDialogValues &Values,
                                       TValueBytes Bytes = TValueBytes::FileBytes);

// What "Save & Exit" checks: every validated line's whole value, in the dialog's order (last
// inserted first). Empty when all pass.
std::vector<TRefusal> SaveRefusals(const TDialogValues &Values);

// The record "Save & Exit" reads back from the controls.
TDoorConfig ReadBack(const TDialogValues &Values, const TDoorConfig &Loaded);
