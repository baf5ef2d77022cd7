#pragma once
// Text in a dialog, wrapped at word boundaries to the view's width. A line break starts a new
// row; a row that begins with character 3 is centred.

#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

// Text split into the rows a static text of Width columns shows: at each line break, and
// after the last blank that fits (the blank dropped); a word longer than a row is cut.
std::vector<std::string_view> WrapRows(std::string_view Text, int Width);

class TStaticText : public TView {
public:
    TStaticText(const TRect &Bounds, std::string_view Text);

    std::string Text;

    void Draw() override;
    // 1 text.
    TPalette GetPalette() const override;

protected:
    // Writes Text wrapped into the view from column Indent, in Color.
    void DrawWrapped(uint8_t Color, int Indent);
};
