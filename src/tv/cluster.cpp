/*
 * Lays items out down columns as high as the view and handles the highlight and the choice among
 * them. Drawing, hit testing and the arrow keys share one numbering: an item's row is its index
 * modulo Rows(), its column the index divided by it. A click or hot key goes through Choose, which
 * moves the highlight and presses; arrows only move it, and Space only presses. What a move or
 * press means is left to the overrides of MovedTo, Press and Mark.
 */
#include "tv/cluster.h"

#include <algorithm>
#include <cctype>

#include "tv/group.h"

namespace {

// Normal, highlighted, shortcut, shortcut when highlighted, disabled.
constexpr char ClusterPalette[] = "\x10\x11\x12\x12\x1f";

// Room for the icon and the blank that separates columns.
constexpr int ItemExtra = 6;

} // namespace

TCluster::TCluster(const TRect &Bounds, std::vector<std::string> AItems)
    : TView(Bounds), Items(std::move(AItems)) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
}

TPalette TCluster::GetPalette() const {
    // The string's terminating zero is not a palette entry.
    return {ClusterPalette, sizeof(ClusterPalette) - 1};
}

bool TCluster::Mark(int /*Item*/) const {
    return false;
}

void TCluster::Press(int /*Item*/) {}

void TCluster::MovedTo(int /*Item*/) {}

int TCluster::Row(int Item) const {
    return Item % Rows();
}

// Takes the longest text in the item's own column: with 3 rows, item 4 gives First = 3 and items 3
// to 5 are measured, or fewer where the last column is short.
int TCluster::ColumnWidth(int Item) const {
    const int First = Item / Rows() * Rows();
    int Longest = 0;
    for (int I = First; I < std::min(Count(), First + Rows()); ++I)
        Longest = std::max(Longest, CStrLen(Items[static_cast<std::size_t>(I)]));
    return Longest + ItemExtra;
}

// Adds up the columns wholly before the item: with 3 rows, item 7 starts after the columns of
// items 0 and 3.
int TCluster::Column(int Item) const {
    int X = 0;
    for (int First = 0; First + Rows() <= Item; First += Rows())
        X += ColumnWidth(First);
    return X;
}

// Walks along the clicked row one column at a time. The blanks after a text belong to its item; a
// place with no item gives -1.
int TCluster::FindItem(TPoint Local) const {
    if (Local.Y < 0 || Local.Y >= Rows())
        return -1;
    for (int I = Local.Y; I < Count(); I += Rows()) {
        const int X = Column(I);
        if (Local.X >= X && Local.X < X + ColumnWidth(I))
            return I;
    }
    return -1;
}

// The upper-case letter after the first "~", or 0 when there is none, as in a text ending in "~"
// or holding "~~" there. The unsigned cast matters because toupper is undefined for negative
// values.
char TCluster::HotKey(int Item) const {
    const std::string &Text = Items[static_cast<std::size_t>(Item)];
    const std::size_t Tilde = Text.find('~');
    if (Tilde == std::string::npos || Tilde + 1 >= Text.size() || Text[Tilde + 1] == '~')
        return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(Text[Tilde + 1])));
}

void TCluster::DrawMultiBox(std::string_view Icon, std::string_view Marks) {
    const bool Focused = GetState(sfFocused);
    const uint16_t Normal = GetColor(0x0301);
    const uint16_t Highlighted = GetColor(0x0402);
    const uint16_t Disabled = GetColor(0x0505);
    for (int Y = 0; Y < Size.Y; ++Y) {
        TDrawBuffer B;
        B.MoveChar(0, ' ', static_cast<uint8_t>(Normal), Size.X);
        for (int I = Y; I < Count(); I += Rows()) {
            const int X = Column(I);
            // Later columns lie further right still, so none of them can be visible.
            if (X >= Size.X)
                break;
            uint16_t Color = Normal;
            if (GetState(sfDisabled))
                Color = Disabled;
            else if (Focused && I == Sel)
                Color = Highlighted;
            B.MoveChar(X, ' ', static_cast<uint8_t>(Color), std::min(ColumnWidth(I), Size.X - X));
            B.MoveCStr(X, Icon, Color);
            // Replaces only the character, so the mark keeps the colour the icon was drawn in.
            B.PutChar(X + 2, static_cast<uint8_t>(Marks[Mark(I) ? 1 : 0]));
            B.MoveCStr(X + static_cast<int>(Icon.size()), Items[static_cast<std::size_t>(I)],
                       Color);
        }
        WriteLine(0, Y, Size.X, 1, B);
    }
    if (Count() > 0)
        SetCursor(Column(Sel) + 2, Row(Sel));
}

// Needs at least one item, because of the modulo by N; HandleEvent returns early for an empty
// cluster. With 7 items in 3 rows, Right from 5 wraps to 0 and Left from 0 goes to row 2, whose
// last item is 2 + (6 - 2) / 3 * 3 = 5.
int TCluster::NextSel(uint16_t KeyCode) const {
    const int N = Count();
    const int H = Rows();
    switch (KeyCode) {
    case kbUp:
        return (Sel + N - 1) % N;
    case kbDown:
        return (Sel + 1) % N;
    case kbRight: {
        if (Sel + H < N)
            return Sel + H;
        // Past the last column: the first column of the next row.
        const int Next = (Row(Sel) + 1) % H;
        return Next < N ? Next : 0;
    }
    case kbLeft: {
        if (Sel - H >= 0)
            return Sel - H;
        // Before the first column: the last column of the previous row.
        const int Prev = (Row(Sel) + H - 1) % H;
        // Fewer items than rows: the row above the first may be empty, so the last item is taken.
        if (Prev >= N)
            return N - 1;
        return Prev + (N - 1 - Prev) / H * H;
    }
    default:
        return -1;
    }
}

// Sel changes before the hooks run, so they see the new highlight, and the redraw comes last to
// show what they changed.
void TCluster::Choose(int Item) {
    Sel = Item;
    MovedTo(Item);
    Press(Item);
    DrawView();
}

bool TCluster::HandleHotKey(TEvent &Event) {
    const uint16_t Key = Event.KeyDown.KeyCode;
    const char Typed = static_cast<char>(std::toupper(Event.KeyDown.CharCode()));
    // A plain letter counts only when the focused view passed it on, or when this view has it.
    const bool PlainAllowed =
        GetState(sfFocused) || (Owner && Owner->Phase == TGroup::TPhase::PostProcess);
    for (int I = 0; I < Count(); ++I) {
        const char Hot = HotKey(I);
        // Without this, a key that carries no character would match an item that has no hot key,
        // both being 0.
        if (Hot == 0)
            continue;
        if (GetAltCode(Hot) == Key || (PlainAllowed && Typed == Hot)) {
            // If the focus cannot be moved here, nothing is chosen, yet the key still counts as
            // used.
            if (Focus())
                Choose(I);
            ClearEvent(Event);
            return true;
        }
    }
    return false;
}

void TCluster::HandleEvent(TEvent &Event) {
    TView::HandleEvent(Event);
    if (Count() == 0)
        return;
    if (Event.What == evMouseDown && !(Event.Mouse.Buttons & mbWheel)) {
        const int Item = FindItem(MakeLocal(Event.Mouse.Where));
        if (Item >= 0)
            Choose(Item);
        // A click between or below the items is used up too, and changes nothing.
        ClearEvent(Event);
    } else if (Event.What == evKeyDown) {
        if (GetState(sfFocused)) {
            if (const int Next = NextSel(Event.KeyDown.KeyCode); Next >= 0) {
                Sel = Next;
                MovedTo(Sel);
                DrawView();
                ClearEvent(Event);
                return;
            }
            if (Event.KeyDown.CharCode() == ' ') {
                Press(Sel);
                DrawView();
                ClearEvent(Event);
                return;
            }
        }
        HandleHotKey(Event);
    }
}

void TCluster::SetState(uint16_t AState, bool Enable) {
    TView::SetState(AState, Enable);
    if (AState & (sfFocused | sfDisabled))
        DrawView();
}

// Items have consecutive help contexts: base 100 with Sel 2 gives 102. No context stays no context
// instead of turning into another number.
uint16_t TCluster::GetHelpCtx() const {
    if (HelpCtx == hcNoContext)
        return hcNoContext;
    return static_cast<uint16_t>(HelpCtx + Sel);
}

// Data of another type is ignored. The highlight stays where it is.
void TCluster::SetData(const TViewData &Data) {
    if (const uint16_t *Word = std::get_if<uint16_t>(&Data)) {
        Value = *Word;
        DrawView();
    }
}

TViewData TCluster::GetData() const {
    return Value;
}

std::size_t TCluster::DataSize() const {
    return sizeof(uint16_t);
}
