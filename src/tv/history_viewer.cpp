#include "tv/history_viewer.h"

#include "tv/history_list.h"

namespace {

// Into the history window's palette: list text (active and inactive), highlighted row,
// selected row, divider.
constexpr char HistoryViewerPalette[] = "\x06\x06\x07\x08\x09";

} // namespace

THistoryViewer::THistoryViewer(const TRect &Bounds, TScrollBar *AVScrollBar, uint8_t AHistoryId)
    : TListViewer(Bounds, AVScrollBar), HistoryId(AHistoryId) {
    SetRange(HistoryCount(HistoryId));
    // The first entry is usually what the line holds already: offer the one before it.
    if (Range > 1)
        FocusItem(1);
}

TPalette THistoryViewer::GetPalette() const {
    return {HistoryViewerPalette, sizeof(HistoryViewerPalette) - 1};
}

std::string THistoryViewer::GetText(int Item, int MaxLen) const {
    return HistoryStr(HistoryId, Item).substr(0, static_cast<std::size_t>(MaxLen));
}

void THistoryViewer::SelectItem(int /*Item*/) {
    EndModal(cmOK);
}

void THistoryViewer::HandleEvent(TEvent &Event) {
    if (Event.What == evKeyDown && Event.KeyDown.KeyCode == kbEnter) {
        if (Range > 0)
            EndModal(cmOK);
        ClearEvent(Event);
        return;
    }
    if ((Event.What == evKeyDown && Event.KeyDown.KeyCode == kbEsc) ||
        (Event.What == evCommand && Event.Message.Command == cmCancel)) {
        EndModal(cmCancel);
        ClearEvent(Event);
        return;
    }
    TListViewer::HandleEvent(Event);
}
