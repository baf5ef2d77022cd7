#pragma once
// The bottom row: key items for the current help context and a hint for it.

#include <string>
#include <vector>

#include "tv/view.h"

struct TStatusItem {
    std::string Text; // "~Alt-X~ Exit": the part between tildes in the shortcut colour
    uint16_t KeyCode;
    uint16_t Command;
};

struct TStatusDef {
    uint16_t Min, Max; // the help contexts this definition covers
    std::vector<TStatusItem> Items;
};

class TStatusLine : public TView {
public:
    TStatusLine(const TRect &Bounds, std::vector<TStatusDef> Defs);

    // The hint for a help context; empty by default. Update asks for it; Draw shows what Update
    // took, so that a hint is worked out once for each look.
    virtual std::string Hint(uint16_t AHelpCtx) const;
    // Takes the top view's help context; redraws when it or its hint changed.
    void Update();
    uint16_t HelpContext() const { return CurrentHelpCtx; }

    void Draw() override;
    void HandleEvent(TEvent &Event) override;
    // 1 normal, 2 shortcut.
    TPalette GetPalette() const override;

private:
    const std::vector<TStatusItem> *CurrentItems() const;

    std::vector<TStatusDef> Defs;
    uint16_t CurrentHelpCtx = hcNoContext;
    std::string CurrentHint; // the hint of CurrentHelpCtx as Update took it, the one drawn
};
