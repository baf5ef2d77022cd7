#include "tv/history_window.h"

#include "tv/history_list.h"

namespace {

// Into the dialog's palette: frame passive, active and icons (24), scroll bar page and arrows
// (25), list text (26), highlighted row (27), selected row (28), divider (29).
constexpr char HistoryWindowPalette[] = "\x18\x18\x18\x19\x19\x1a\x1b\x1c\x1d";

} // namespace

THistoryWindow::THistoryWindow(const TRect &Bounds, uint8_t HistoryId) : TWindow(Bounds, "", 0) {
    Flags = wfClose;
    // No shadow: the list drops down inside its own dialog, and a shadow there would cost
    // every opening about 75 bytes on the wire, a tenth of what the list itself takes.
    State &= static_cast<uint16_t>(~sfShadow);
    TRect Inside = GetExtent();
    Inside.Grow(-1, -1);
    TScrollBar *Bar = nullptr;
    if (HistoryCount(HistoryId) > Inside.B.Y - Inside.A.Y)
        Bar = Insert(std::make_unique<TScrollBar>(TRect(Size.X - 1, 1, Size.X, Size.Y - 1)));
    Viewer = Insert(std::make_unique<THistoryViewer>(Inside, Bar, HistoryId));
    Viewer->Select();
}

TPalette THistoryWindow::GetPalette() const {
    return {HistoryWindowPalette, sizeof(HistoryWindowPalette) - 1};
}

std::string THistoryWindow::GetSelection() const {
    return HistoryStr(Viewer->HistoryId, Viewer->Focused);
}

void THistoryWindow::HandleEvent(TEvent &Event) {
    if (Event.What == evMouseDown && (Event.Mouse.Buttons & mbWheel)) {
        // The wheel scrolls the list wherever the pointer is.
        Viewer->HandleEvent(Event);
        return;
    }
    // A click outside the pop-up, or its close icon, closes it without a choice.
    if ((Event.What == evMouseDown && !MouseInView(Event.Mouse.Where)) ||
        (Event.What == evCommand && Event.Message.Command == cmClose)) {
        EndModal(cmCancel);
        ClearEvent(Event);
        return;
    }
    TWindow::HandleEvent(Event);
}
