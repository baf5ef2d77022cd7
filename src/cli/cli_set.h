#pragma once
// --set: settings changed as typing them into the dialog would, then saved as "Save & Exit"
// saves them.

#include <string>
#include <vector>

#include "config/door_config.h"
#include "fields/field_rules.h"
#include "fields/read_back.h"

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

// Puts each "FIELD=VALUE" into the controls. A refusal names the field: an unknown name, a
// value longer than its line, a character its validator does not take while typing or that
// the file could not give back, a Yes/No value other than yes or no (in any case), or an
// override IRQ or port that saving would drop because the override is not left at YES. With
// TValueBytes::Utf8 each value's characters become their code page 437 bytes first, and a
// length counts characters.
std::vector<TRefusal> ApplyAssignments(const std::vector<std::string> &Assignments,
                                       TDialogValues &Values,
                                       TValueBytes Bytes = TValueBytes::FileBytes);

// The refusals ApplyAssignments and then SaveRefusals give whatever the file holds: an unknown
// name, a value its field's line or "Save & Exit" refuses, an override IRQ or port given with
// OverrideIrqPort=no. Empty when only the file can tell. The same messages, in the same order,
// as on a file whose other settings are valid.
std::vector<TRefusal> CommandLineRefusals(const std::vector<std::string> &Assignments,
                                          TValueBytes Bytes);

// What "Save & Exit" checks: every validated line's whole value, in the dialog's order (last
// inserted first). Empty when all pass.
std::vector<TRefusal> SaveRefusals(const TDialogValues &Values);
