/*
 * Finds fields in the FieldRules table by name or by position, for the command line's lookups and
 * messages.
 */
#include "cli/cli_fields.h"

#include "config/shown_name.h"
#include "config/text_helpers.h"

const TFieldRule *FindFieldIgnoringCase(std::string_view Name) {
    for (const auto &Rule : FieldRules)
        if (SameIgnoringCase(Rule.Name, Name))
            return &Rule;
    return nullptr;
}

std::string FieldNameList() {
    std::string List;
    for (const auto &Rule : FieldRules)
        List += (List.empty() ? "" : ", ") + std::string(Rule.Name);
    return List;
}

std::string UnknownFieldMessage(std::string_view Name) {
    return "teshcfg: unknown field '" + ShownName(Name) + "'; the fields are " + FieldNameList();
}

int LineOfField(const TFieldRule &Rule) {
    const auto Index = static_cast<int>(&Rule - FieldRules.data());
    // Line 4 holds both DropFilePath (index 3) and DropFileName (index 4).
    return Index < 4 ? Index + 1 : Index;
}
