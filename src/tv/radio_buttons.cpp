/*
 * Pressing an item and moving the highlight both store its index in Value, so Mark can match one
 * item at most.
 */
#include "tv/radio_buttons.h"

#include <algorithm>

TRadioButtons::TRadioButtons(const TRect &Bounds, std::vector<std::string> AItems)
    : TCluster(Bounds, std::move(AItems)) {}

void TRadioButtons::Draw() {
    DrawMultiBox(" ( ) ", " \x07");
}

bool TRadioButtons::Mark(int Item) const {
    return Item == Value;
}

void TRadioButtons::Press(int Item) {
    Value = static_cast<uint16_t>(Item);
}

void TRadioButtons::MovedTo(int Item) {
    Value = static_cast<uint16_t>(Item);
}

void TRadioButtons::SetData(const TViewData &Data) {
    // Value itself isn't limited: with three items, a value of 7 highlights item 2 but marks none.
    TCluster::SetData(Data);
    // The chosen item is also the highlighted one.
    if (!Items.empty())
        Sel = std::min<int>(Value, static_cast<int>(Items.size()) - 1);
    DrawView();
}
