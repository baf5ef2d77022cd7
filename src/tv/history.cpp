#include "tv/history.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/history_list.h"
#include "tv/history_window.h"

namespace {

// Arrow, sides.
constexpr char HistoryPalette[] = "\x16\x17";

// ▐↓▌, the arrow in the highlight colour.
constexpr char HistoryIcon[] = "\xDE~\x19~\xDD";

} // namespace

THistory::THistory(const TRect &Bounds, TInputLine *ALink, uint8_t AHistoryId)
    : TView(Bounds), Link(ALink), HistoryId(AHistoryId) {
    Options |= ofPostProcess;
    EventMask |= evBroadcast;
}

TPalette THistory::GetPalette() const {
    return {HistoryPalette, sizeof(HistoryPalette) - 1};
}

void THistory::Draw() {
    TDrawBuffer B;
    B.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(2)), Size.X);
    B.MoveCStr(0, HistoryIcon, GetColor(0x0102));
    WriteLine(0, 0, Size.X, Size.Y, B);
}

std::unique_ptr<THistoryWindow> THistory::InitHistoryWindow(const TRect &Bounds) {
    auto Window = std::make_unique<THistoryWindow>(Bounds, HistoryId);
    // The pop-up stands for the line: the line's help applies while it is open.
    Window->HelpCtx = Link->HelpCtx;
    Window->Viewer->HelpCtx = Link->HelpCtx;
    return Window;
}

void THistory::RecordHistory(std::string_view S) {
    HistoryAdd(HistoryId, S);
}

TRect THistory::PopupBounds() const {
    const TRect Line = Link->GetBounds();
    const int Height = std::clamp(HistoryCount(HistoryId), 1, MaxPopupRows) + 2; // with the frame
    const TRect Limit = Owner->GetExtent();
    // Under the line, one column wider on each side, within the owner.
    TRect R(Line.A.X - 1, Line.B.Y, Line.B.X + 1, Line.B.Y + Height);
    R.Intersect(Limit);
    if (R.B.Y - R.A.Y < 3) {
        // No room below for even one row: open above the line.
        R = TRect(Line.A.X - 1, Line.A.Y - Height, Line.B.X + 1, Line.A.Y);
        R.Intersect(Limit);
    }
    return R;
}

void THistory::Open() {
    // Focusing the line validates the view being left; a refusal keeps the list closed.
    if (Owner == nullptr || Link == nullptr || !Link->Focus())
        return;
    RecordHistory(Link->Data);
    std::unique_ptr<THistoryWindow> Window = InitHistoryWindow(PopupBounds());
    if (Owner->ExecView(Window) == cmOK) {
        std::string Choice = Window->GetSelection();
        Choice.resize(std::min(Choice.size(), static_cast<std::size_t>(Link->MaxLen)));
        Link->Data = Choice;
        Link->SelectAll(true);
    }
    Link->DrawView();
}

void THistory::HandleEvent(TEvent &Event) {
    TView::HandleEvent(Event);
    if (Link == nullptr)
        return;
    if ((Event.What == evMouseDown && (Event.Mouse.Buttons & mbLeftButton)) ||
        (Event.What == evKeyDown && Event.KeyDown.KeyCode == kbDown && Link->GetState(sfFocused))) {
        ClearEvent(Event);
        Open();
    } else if (Event.What == evBroadcast &&
               ((Event.Message.Command == cmReleasedFocus && Event.Message.InfoPtr == Link) ||
                Event.Message.Command == cmRecordHistory)) {
        RecordHistory(Link->Data);
    }
}
