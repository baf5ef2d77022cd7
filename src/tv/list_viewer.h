#pragma once
// A one-column list of Range items, one of them highlighted (Focused), scrolled with TopItem
// and an optional vertical scroll bar. A derived class supplies the texts.

#include <string>

#include "tv/scroll_bar.h"
#include "tv/view.h"

class TListViewer : public TView {
public:
    TListViewer(const TRect &Bounds, TScrollBar *AVScrollBar);

    TScrollBar *VScrollBar; // may be null; owned by the same group
    int Range = 0;
    int Focused = 0;
    int TopItem = 0;

    virtual std::string GetText(int Item, int MaxLen) const;
    virtual bool IsSelected(int Item) const { return Item == Focused; }
    // Highlights Item (kept within the list) and scrolls it into view.
    virtual void FocusItem(int Item);
    // Enter on an item or a double click: broadcasts cmListItemSelected to the owner.
    virtual void SelectItem(int Item);
    void SetRange(int ARange);

    void Draw() override;
    void HandleEvent(TEvent &Event) override;
    void SetState(uint16_t AState, bool Enable) override;
    void ChangeBounds(const TRect &Bounds) override;
    TPalette GetPalette() const override;

private:
    int Rows() const { return Size.Y > 0 ? Size.Y : 1; }
    void UpdateScrollBar();
    bool HandleKey(uint16_t KeyCode);
    void HandleMouse(const TEvent &Event);
};
