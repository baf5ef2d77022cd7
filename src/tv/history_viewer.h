#pragma once
// The list inside a history pop-up: the entries of one history list, most recent first.
// Enter or a double click ends the pop-up with cmOK, Esc with cmCancel.

#include <cstdint>

#include "tv/list_viewer.h"

class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect &Bounds, TScrollBar *AVScrollBar, uint8_t AHistoryId);

    uint8_t HistoryId;

    std::string GetText(int Item, int MaxLen) const override;
    void SelectItem(int Item) override;
    void HandleEvent(TEvent &Event) override;
    TPalette GetPalette() const override;
};
