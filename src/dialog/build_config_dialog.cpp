/*
 * Turns the loaded record into a dialog that is ready to insert. One loop walks FieldRules and
 * ControlLayout by the same index, makes a Yes/No choice or an input line, stores it in Controls
 * under that index and adds its label. The buttons follow the fields, because the order of
 * insertion decides where the focus starts.
 */
#include "dialog/build_config_dialog.h"

#include "dialog/dialog_layout.h"
#include "dialog/field_validator.h"
#include "fields/drop_file_names.h"
#include "fields/field_rules.h"
#include "tv/button.h"
#include "tv/history_list.h"
#include "tv/label.h"

namespace {

TView *AddTextLine(TConfigDialog &Dialog, std::size_t Index, const TDoorConfig &Config) {
    const TFieldRule &Rule = FieldRules[Index];
    auto Line =
        std::make_unique<TNavInputLine>(ControlBounds(Index), Rule.MaxLen, RefusedChars(Rule));
    Line->HelpCtx = Rule.HelpCtx;
    Line->SetData((Config.*Rule.Field).Str()); // the line cuts a longer text to its maximum length
    // A field without a validator also stays without ofValidate, so the option is never set on a
    // line that has nothing to check it.
    if (auto Validator = MakeFieldValidator(Rule.Check)) {
        Line->Options |= ofValidate;
        Line->SetValidator(std::move(Validator));
    }
    return Dialog.Insert(std::move(Line));
}

TView *AddYesNo(TConfigDialog &Dialog, std::size_t Index, const TDoorConfig &Config) {
    const TFieldRule &Rule = FieldRules[Index];
    auto Buttons = std::make_unique<TNavRadioButtons>(ControlBounds(Index),
                                                      std::vector<std::string>{"Yes", "No"});
    Buttons->HelpCtx = Rule.HelpCtx;
    Buttons->SetData(YesNoChoice(Config.*Rule.Field));
    return Dialog.Insert(std::move(Buttons));
}

void AddDropFileHistory(TConfigDialog &Dialog, const TRect &Bounds, TInputLine *Line) {
    auto History = std::make_unique<THistory>(Bounds, Line, DropFileHistoryId);
    History->HelpCtx = 9007;
    Dialog.DropFileHistory = Dialog.Insert(std::move(History));
    // The names go into the list numbered DropFileHistoryId, not into the view; the view shows
    // them because it was given the same number.
    for (std::string_view Name : DropFileNames)
        HistoryAdd(DropFileHistoryId, Name);
}

} // namespace

std::unique_ptr<TConfigDialog> BuildConfigDialog(const TDoorConfig &Config, int DesktopRows) {
    auto Dialog = std::make_unique<TConfigDialog>(ConfigDialogBounds(), ConfigDialogTitle);
    Dialog->Options |= ofCentered;
    Dialog->Flags &= static_cast<uint8_t>(~wfClose);

    for (std::size_t I = 0; I < FieldCount; ++I) {
        const TFieldRule &Rule = FieldRules[I];
        const TControlLayout &Place = ControlLayout[I];
        TView *Control =
            Rule.IsYesNo() ? AddYesNo(*Dialog, I, Config) : AddTextLine(*Dialog, I, Config);
        Dialog->Controls[I] = Control;
        Dialog->Insert(std::make_unique<TLabel>(Place.LabelBounds, Rule.Label, Control));
        // Only index 4, the drop-file name, has history bounds, (66, 8) to (69, 9). Its control is
        // an input line, which the cast below relies on: for a Yes/No choice it would give null.
        if (!Place.HistoryBounds.Empty())
            AddDropFileHistory(*Dialog, Place.HistoryBounds, dynamic_cast<TInputLine *>(Control));
    }

    Dialog->Insert(
        std::make_unique<TButton>(TRect(18, 20, 35, 22), "~S~ave & Exit", cmOK, bfDefault));
    Dialog->Insert(
        std::make_unique<TButton>(TRect(43, 20, 62, 22), "Cancel & Exit", cmCancel, bfNormal));

    // The Cancel button, inserted last, is current; one step forward wraps to the first field.
    Dialog->SelectNext(false);
    Dialog->SetState(sfShadow, false);
    // This must come after the last Insert: the first FitRows records the subviews it finds, and a
    // view added later would not move with the rows.
    Dialog->FitRows(DesktopRows);
    return Dialog;
}
