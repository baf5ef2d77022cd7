#pragma once
// The desktop's background: the banner text repeated over every row, each row shifted one
// character to the left of the row above, in diagonal bands.

#include <string>
#include <string_view>

#include "tv/background.h"

class TBannerBackground : public TBackground {
public:
    // Text is cut to its first 80 characters.
    TBannerBackground(const TRect &Bounds, std::string_view Text);

    std::string RowText;  // the text repeated and cut to 80; its length is what a row takes
    std::string TileText; // the text in whole copies; every row is built from it

    void Draw() override;
};
