#pragma once
// The pop-up of a history view: a framed window without a title around the list of one history
// list's entries, with a scroll bar when they do not fit. Run modally; GetSelection gives the
// highlighted entry.

#include <cstdint>
#include <string>

#include "tv/history_viewer.h"
#include "tv/window.h"

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect &Bounds, uint8_t HistoryId);

    THistoryViewer *Viewer;

    std::string GetSelection() const;
    void HandleEvent(TEvent &Event) override;
    TPalette GetPalette() const override;
};
