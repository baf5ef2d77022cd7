#pragma once
// A group of items laid out in columns of the view's height, one of them highlighted (Sel),
// chosen through the value word. The base of the radio buttons.

#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

class TCluster : public TView {
public:
    TCluster(const TRect &Bounds, std::vector<std::string> AItems);

    std::vector<std::string> Items; // texts with "~" around the hot key
    uint16_t Value = 0;
    int Sel = 0; // the highlighted item

    void HandleEvent(TEvent &Event) override;
    void SetState(uint16_t AState, bool Enable) override;
    uint16_t GetHelpCtx() const override;
    void SetData(const TViewData &Data) override;
    TViewData GetData() const override;
    std::size_t DataSize() const override;
    TPalette GetPalette() const override;

    // Whether Item shows as chosen; what choosing it does; what moving the highlight to it does.
    virtual bool Mark(int Item) const;
    virtual void Press(int Item);
    virtual void MovedTo(int Item);

protected:
    // Each item as Icon then its text; the cell at Icon's column 2 shows Marks[0] or, when the
    // item is marked, Marks[1].
    void DrawMultiBox(std::string_view Icon, std::string_view Marks);
    int Column(int Item) const; // left column of the item
    int Row(int Item) const;
    int FindItem(TPoint Local) const; // the item at a point of the view, or -1

private:
    int Count() const { return static_cast<int>(Items.size()); }
    int Rows() const { return Size.Y > 0 ? Size.Y : 1; }
    int ColumnWidth(int Item) const; // of the column that holds Item
    char HotKey(int Item) const;
    int NextSel(uint16_t KeyCode) const; // Sel after an arrow key, or -1
    // A click or a hot key: highlights Item and presses it.
    void Choose(int Item);
    bool HandleHotKey(TEvent &Event);
};
