#pragma once
// The small button beside an input line that pops up the line's history list. It records the
// line's text whenever the line loses the focus and just before the list opens.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tv/input_line.h"
#include "tv/view.h"

class THistoryWindow;

class THistory : public TView {
public:
    THistory(const TRect &Bounds, TInputLine *ALink, uint8_t AHistoryId);

    TInputLine *Link;
    uint8_t HistoryId;

    void Draw() override;
    void HandleEvent(TEvent &Event) override;
    TPalette GetPalette() const override;

    virtual std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect &Bounds);
    virtual void RecordHistory(std::string_view S);

    // Most entry rows the pop-up shows before it scrolls.
    static constexpr int MaxPopupRows = 8;

private:
    void Open();
    TRect PopupBounds() const;
};
