/*
 * Turns a record into control values and back, walking FieldRules in the same order both ways.
 */
#include "fields/read_back.h"

TDialogValues DialogValuesOf(const TDoorConfig &Config) {
    TDialogValues Values;
    for (std::size_t I = 0; I < FieldCount; ++I) {
        const auto &Rule = FieldRules[I];
        const auto Text = (Config.*Rule.Field).View();
        if (Rule.IsYesNo())
            Values.Choices[I] = YesNoChoice(Text);
        else
            Values.Texts[I] = Text.substr(0, static_cast<std::size_t>(Rule.MaxLen));
    }
    return Values;
}

TDoorConfig ReadBack(const TDialogValues &Values, const TDoorConfig &Loaded) {
    // Filled row by row and passed to ReadBackText as it grows, so the override lines are tested
    // against the choice just read back, not the one in Loaded.
    TDoorConfig Config;
    for (std::size_t I = 0; I < FieldCount; ++I) {
        const auto &Rule = FieldRules[I];
        if (Rule.IsYesNo())
            Config.*Rule.Field = YesNoText(Values.Choices[I]);
        else
            Config.*Rule.Field = ReadBackText(
                Rule, KeptText(Rule, Values.Texts[I], (Loaded.*Rule.Field).View()), Config);
    }
    return Config;
}
