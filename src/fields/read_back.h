#pragma once
// What "Save & Exit" writes: the record read back from what the dialog's controls hold, the
// one way for the dialog and for --set, which puts its values into the same controls' places.

#include <array>
#include <cstdint>
#include <string>

#include "config/door_config.h"
#include "fields/field_rules.h"

// The dialog's controls as they stand, in the order of FieldRules: each input line's text,
// each Yes/No choice.
struct TDialogValues {
    std::array<std::string, FieldCount> Texts;  // of the input lines; unused for Yes/No choices
    std::array<uint16_t, FieldCount> Choices{}; // 0 "Yes", 1 "No"; unused for input lines
};

// The controls as the dialog opens on Config: texts cut to their line's length.
TDialogValues DialogValuesOf(const TDoorConfig &Config);

// The record "Save & Exit" reads back from the controls, in the order of FieldRules (the
// override lines look at OverrideIrqPort as just read back). Loaded: the record the dialog
// opened on, whose longer texts a line left untouched gives back whole.
TDoorConfig ReadBack(const TDialogValues &Values, const TDoorConfig &Loaded);
