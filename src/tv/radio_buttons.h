#pragma once
// A cluster in which exactly one item is chosen: the value word is its index, and moving the
// highlight chooses the item.

#include "tv/cluster.h"

class TRadioButtons : public TCluster {
public:
    TRadioButtons(const TRect &Bounds, std::vector<std::string> AItems);

    void Draw() override;
    bool Mark(int Item) const override;
    void Press(int Item) override;
    void MovedTo(int Item) override;
    void SetData(const TViewData &Data) override;
};
