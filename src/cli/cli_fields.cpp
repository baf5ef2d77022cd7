/*
 * Finds fields by name and words the refusal of an unknown one, both from FieldRules, so the names
 * listed are those the lookup accepts.
 */
#include "cli/cli_fields.h"

#include "config/shown_name.h"
#include "config/text_helpers.h"

const TFieldRule *FindFieldIgnoringCase(std::string_view Name) {
    // By reference, since the address returned must outlive the loop.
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
