#pragma once
// The record's fields by name, as the command line names them.

#include <string>
#include <string_view>

#include "fields/field_rules.h"

// The rule of the field called Name in any letter case, or nullptr.
const TFieldRule *FindFieldIgnoringCase(std::string_view Name);

// "BbsName, SysopFirstName, ..., CountCorrectGuesses": every field's name, in record order.
std::string FieldNameList();

// The one line that refuses an unknown field name, with the list of names.
std::string UnknownFieldMessage(std::string_view Name);
