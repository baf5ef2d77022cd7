/*
 * Draws the rows from TopItem on and keeps the highlighted item, the scroll position and an
 * optional scroll bar in step. Keys, wheel, clicks and scroll bar changes all go through
 * FocusItem, which clamps the item, scrolls to it and passes it to the bar. GetText returns
 * nothing here, so a derived class overrides it and calls SetRange to give the number of items.
 */
#include "tv/list_viewer.h"

#include <algorithm>

#include "tv/group.h"

namespace {

// Active, inactive, focused item, selected item, divider.
constexpr char ListViewerPalette[] = "\x1a\x1a\x1b\x1c\x1d";

} // namespace

TListViewer::TListViewer(const TRect &Bounds, TScrollBar *AVScrollBar)
    : TView(Bounds), VScrollBar(AVScrollBar) {
    Options |= ofSelectable | ofFirstClick;
    EventMask |= evBroadcast;
    UpdateScrollBar();
}

TPalette TListViewer::GetPalette() const {
    return {ListViewerPalette, sizeof(ListViewerPalette) - 1};
}

std::string TListViewer::GetText(int /*Item*/, int /*MaxLen*/) const {
    return {};
}

void TListViewer::UpdateScrollBar() {
    // The bar's value is the highlighted item, not TopItem. Its page step is one row less than the
    // view shows, so 8 rows give 7.
    if (VScrollBar != nullptr)
        VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), std::max(1, Rows() - 1), 1);
}

void TListViewer::SetRange(int ARange) {
    Range = std::max(0, ARange);
    // An empty list leaves Focused at 0, which is then no valid item; code using it has to test
    // Range too.
    Focused = std::clamp(Focused, 0, std::max(0, Range - 1));
    TopItem = std::clamp(TopItem, 0, Focused);
    UpdateScrollBar();
    DrawView();
}

void TListViewer::FocusItem(int Item) {
    // With 8 rows and TopItem 0, item 10 sets TopItem to 3, which puts the item on the last row.
    Focused = std::clamp(Item, 0, std::max(0, Range - 1));
    if (Focused < TopItem)
        TopItem = Focused;
    else if (Focused >= TopItem + Rows())
        TopItem = Focused - Rows() + 1;
    if (VScrollBar != nullptr)
        VScrollBar->SetValue(Focused);
    DrawView();
}

void TListViewer::SelectItem(int /*Item*/) {
    Message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::Draw() {
    const bool Focus = GetState(sfFocused);
    const uint8_t Normal = static_cast<uint8_t>(GetColor(Focus ? 1 : 2));
    for (int Y = 0; Y < Size.Y; ++Y) {
        const int Item = TopItem + Y;
        uint8_t Color = Normal;
        // Without the focus, the highlighted row falls through to IsSelected, which by default is
        // true for that same item.
        if (Item < Range && Item == Focused && Focus)
            Color = static_cast<uint8_t>(GetColor(3));
        else if (Item < Range && IsSelected(Item))
            Color = static_cast<uint8_t>(GetColor(4));
        TDrawBuffer B;
        B.MoveChar(0, ' ', Color, Size.X);
        // The text is cut again because an override of GetText may ignore MaxLen.
        if (Item < Range && Size.X > 1)
            B.MoveStr(1, GetText(Item, Size.X - 1).substr(0, static_cast<std::size_t>(Size.X - 1)),
                      Color);
        WriteLine(0, Y, Size.X, 1, B);
    }
    SetCursor(1, Focused - TopItem);
}

bool TListViewer::HandleKey(uint16_t KeyCode) {
    switch (KeyCode) {
    case kbUp:
        FocusItem(Focused - 1);
        return true;
    case kbDown:
        FocusItem(Focused + 1);
        return true;
    case kbPgUp:
        FocusItem(Focused - Rows());
        return true;
    case kbPgDn:
        FocusItem(Focused + Rows());
        return true;
    case kbHome:
        FocusItem(0);
        return true;
    case kbEnd:
        FocusItem(Range - 1);
        return true;
    default:
        return false;
    }
}

void TListViewer::HandleMouse(const TEvent &Event) {
    if (Event.Mouse.Buttons & mbWheelUp) {
        FocusItem(Focused - 1);
        return;
    }
    if (Event.Mouse.Buttons & mbWheelDown) {
        FocusItem(Focused + 1);
        return;
    }
    // A click below the last item changes nothing, though HandleEvent still clears it.
    const int Item = TopItem + MakeLocal(Event.Mouse.Where).Y;
    if (Item >= Range)
        return;
    FocusItem(Item);
    if (Event.Mouse.Double)
        SelectItem(Item);
}

void TListViewer::HandleEvent(TEvent &Event) {
    TView::HandleEvent(Event);
    if (Event.What == evMouseDown) {
        HandleMouse(Event);
        ClearEvent(Event);
    } else if (Event.What == evKeyDown && Range > 0) {
        if (Event.KeyDown.CharCode() == ' ') {
            SelectItem(Focused);
            ClearEvent(Event);
        } else if (HandleKey(Event.KeyDown.KeyCode)) {
            ClearEvent(Event);
        }
    } else if (Event.What == evBroadcast && VScrollBar != nullptr &&
               Event.Message.InfoPtr == VScrollBar) {
        // FocusItem sets Focused before the bar's value, so the comparison below ignores a change
        // that it caused itself.
        if (Event.Message.Command == cmScrollBarClicked)
            Select();
        else if (Event.Message.Command == cmScrollBarChanged && VScrollBar->Value != Focused)
            FocusItem(VScrollBar->Value);
    }
}

void TListViewer::SetState(uint16_t AState, bool Enable) {
    TView::SetState(AState, Enable);
    if (AState & (sfFocused | sfSelected | sfActive))
        DrawView();
}

void TListViewer::ChangeBounds(const TRect &Bounds) {
    TView::ChangeBounds(Bounds);
    // A lower view may leave the highlighted item out of sight; this scrolls it back, and the next
    // call sets the page step for the new height.
    FocusItem(Focused);
    UpdateScrollBar();
}
