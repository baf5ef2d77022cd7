/*
 * Turns the raw lines into a record that starts from the defaults, row by row of LineRules; a row
 * that is skipped leaves its field at the default.
 */
#include "config/normalise.h"

#include "config/drop_file_split.h"
#include "config/file_format.h"
#include "config/text_helpers.h"

TDoorConfig NormaliseDoorConfig(const TDoorConfigLines &Lines) {
    TDoorConfig Config;
    for (std::size_t I = 0; I < DoorConfigLineCount; ++I) {
        const TLineRule &Rule = LineRules[I];
        if (I + 1 == DropFileLineNumber) {
            const auto DropFile =
                SplitDropFileLine(Lines[I].Text.View().substr(0, DropFileLineLength));
            Config.DropFilePath = DropFile.Path;
            Config.DropFileName = DropFile.Name;
            continue;
        }
        // Line 9 comes before the lines it turns on.
        if (Rule.OnlyWithOverride && !IsYes(Config.OverrideIrqPort))
            continue;
        TString255 Value = StripComment(Lines[I].Text);
        if (Rule.UpperCase)
            Value = UpperStr(Value);
        if (Value.empty())
            Value = Rule.EmptyDefault;
        if (Rule.Range)
            Value = ApplyRangeRule(Value, *Rule.Range);
        Config.*Rule.Field = Value;
    }
    return Config;
}
