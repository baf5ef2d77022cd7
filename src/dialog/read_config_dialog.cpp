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
    Config = ReadBack(Values, Config);
}
