#include "dialog/read_config_dialog.h"

#include <string>
#include <variant>

#include "dialog/dialog_layout.h"
#include "fields/field_rules.h"

void ReadConfigDialog(const TConfigDialog &Dialog, TDoorConfig &Config) {
    // In the record's order: the override lines test OverrideIrqPort as just read back.
    for (std::size_t I = 0; I < FieldCount; ++I) {
        const TFieldRule &Rule = FieldRules[I];
        const TControlLayout &Place = ControlLayout[I];
        if (Rule.IsYesNo()) {
            const TViewData Data = (Dialog.*Place.Buttons)->GetData();
            Config.*Rule.Field = std::string(YesNoText(std::get<uint16_t>(Data)));
        } else {
            const TViewData Data = (Dialog.*Place.Line)->GetData();
            const std::string Text =
                KeptText(Rule, std::get<std::string>(Data), (Config.*Rule.Field).View());
            Config.*Rule.Field = ReadBackText(Rule, Text, Config);
        }
    }
}
