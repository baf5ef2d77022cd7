/*
 * Shows a row of key items with a hint behind them and turns a key or click on an item into its
 * command. Update stores the top view's help context and hint; Draw and HandleEvent both pick
 * their items by the stored context, so what is shown and what answers change together. Commands
 * go out through PutEvent and are not carried out here.
 */
#include "tv/status_line.h"

#include <utility>

#include "tv/palette.h"

TStatusLine::TStatusLine(const TRect &Bounds, std::vector<TStatusDef> ADefs)
    : TView(Bounds), Defs(std::move(ADefs)) {
    Options |= ofPreProcess;
    // Both Y edges follow the owner's bottom edge, so the height stays the same while the right
    // edge stretches with the width.
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

std::string TStatusLine::Hint(uint16_t) const {
    return {};
}

void TStatusLine::Update() {
    const TView *Top = TopView();
    uint16_t H = Top != nullptr ? Top->GetHelpCtx() : hcNoContext;
    // A hint may follow more than the context (what another control holds), and several keys
    // may pass between two looks.
    std::string NewHint = Hint(H);
    if (H != CurrentHelpCtx || NewHint != CurrentHint) {
        CurrentHelpCtx = H;
        CurrentHint = std::move(NewHint);
        DrawView();
    }
}

const std::vector<TStatusItem> *TStatusLine::CurrentItems() const {
    // The first definition whose range holds the context wins, both ends included, so a narrow
    // range must stand before a wider one that overlaps it.
    for (const auto &D : Defs)
        if (CurrentHelpCtx >= D.Min && CurrentHelpCtx <= D.Max)
            return &D.Items;
    return nullptr;
}

void TStatusLine::Draw() {
    TDrawBuffer B;
    auto Normal = static_cast<uint8_t>(GetColor(1));
    uint16_t Pair = GetColor(0x0201);
    B.MoveChar(0, ' ', Normal, Size.X);
    int X = 0;
    if (const auto *Items = CurrentItems()) {
        for (const auto &Item : *Items) {
            if (Item.Text.empty())
                continue;
            int L = CStrLen(Item.Text);
            if (X + L + 2 > Size.X)
                break;
            B.MoveCStr(X + 1, Item.Text, Pair);
            X += L + 2;
        }
    }
    // The hint Update took last, not asked for again.
    if (!CurrentHint.empty() && X < Size.X) {
        B.MoveChar(X, 0xB3, Normal, 1);
        B.MoveStr(X + 2, CurrentHint, Normal);
    }
    WriteLine(0, 0, Size.X, 1, B);
    // Beyond the row buffer's MaxViewWidth cells the line stays blank.
    FillRows(MaxViewWidth, 0, 1, ' ', Normal);
}

void TStatusLine::HandleEvent(TEvent &Event) {
    TView::HandleEvent(Event);
    const auto *Items = CurrentItems();
    if (Items == nullptr)
        return;
    if (Event.What == evKeyDown) {
        for (const auto &Item : *Items) {
            if (Item.KeyCode != kbNoKey && Item.KeyCode == Event.KeyDown.KeyCode) {
                ClearEvent(Event);
                PutEvent(TEvent::Command(evCommand, Item.Command));
                return;
            }
        }
    } else if (Event.What == evMouseDown && !(Event.Mouse.Buttons & mbWheel)) {
        int MouseX = MakeLocal(Event.Mouse.Where).X;
        int X = 0;
        for (const auto &Item : *Items) {
            if (Item.Text.empty())
                continue;
            // The same L + 2 columns that Draw gives an item: texts of 10 and 8 cells answer in
            // columns 0 to 11 and 12 to 21. The two must change together.
            int L = CStrLen(Item.Text) + 2;
            if (MouseX >= X && MouseX < X + L) {
                ClearEvent(Event);
                PutEvent(TEvent::Command(evCommand, Item.Command));
                return;
            }
            X += L;
        }
    }
}

TPalette TStatusLine::GetPalette() const {
    static constexpr char P[] = {AppStatusIndex, AppStatusIndex + 1};
    return {P, sizeof P};
}
