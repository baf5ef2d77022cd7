#include "dialog/read_config_dialog.h"

#include <string>
#include <variant>

#include "fields/read_back.h"

void ReadConfigDialog(const TConfigDialog &Dialog, TDoorConfig &Config) {
    TDialogValues Values;
    for (std::size_t I = 0; I < FieldCount; ++I) {
        const TViewData Data = Dialog.Controls[I]->GetData();
        if (FieldRules[I].IsYesNo())
            Values.Choices[I] = std::get<uint16_t>(Data);
        else
            Values.Texts[I] = std::get<std::string>(Data);
    }
    // Config is both the loaded record and the target: ReadBack builds a separate record before
    // the assignment, so the stored long texts are still there to compare.
    Config = ReadBack(Values, Config);
}

void LoadConfigDialog(TConfigDialog &Dialog, const TDoorConfig &Config) {
    const TDialogValues Values = DialogValuesOf(Config);
    for (std::size_t I = 0; I < FieldCount; ++I) {
        if (FieldRules[I].IsYesNo())
            Dialog.Controls[I]->SetData(Values.Choices[I]);
        else
            Dialog.Controls[I]->SetData(Values.Texts[I]);
        Dialog.Controls[I]->DrawView();
    }
}
