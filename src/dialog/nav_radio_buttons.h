#pragma once
// Radio buttons that move the focus on with Enter while they hold it.

#include "tv/radio_buttons.h"

class TNavRadioButtons : public TRadioButtons {
public:
    using TRadioButtons::TRadioButtons;
    void HandleEvent(TEvent &Event) override;
};
