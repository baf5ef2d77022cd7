#pragma once
// A one-line text editor of at most MaxLen characters, with selection, horizontal scrolling,
// insert and overwrite modes, and an optional validator that it owns.

#include <memory>
#include <string>

#include "tv/validator.h"
#include "tv/view.h"

class TInputLine : public TView {
public:
    TInputLine(const TRect &Bounds, int AMaxLen);
    ~TInputLine() override;

    std::string Data;
    int MaxLen;
    // The text SetData last gave the line, which Alt-Backspace brings back.
    std::string Loaded;
    int CurPos = 0;   // cursor, 0 to Data.size()
    int FirstPos = 0; // first character shown
    int SelStart = 0; // selection: SelStart to SelEnd (exclusive); empty when equal
    int SelEnd = 0;

    void SetValidator(std::unique_ptr<TValidator> AValid);
    TValidator *Validator() const { return OwnedValidator.get(); }
    // Selects the whole text with the cursor at its end, or nothing with the cursor at its start.
    void SelectAll(bool Enable);

    void Draw() override;
    void HandleEvent(TEvent &Event) override;
    void SetState(uint16_t AState, bool Enable) override;
    bool Valid(uint16_t Command) override;
    void SetData(const TViewData &Data) override;
    TViewData GetData() const override;
    std::size_t DataSize() const override;
    TPalette GetPalette() const override;

private:
    struct TEditState {
        std::string Data;
        int CurPos, FirstPos, SelStart, SelEnd;
    };
    TEditState Save() const { return {Data, CurPos, FirstPos, SelStart, SelEnd}; }
    void Restore(const TEditState &S);

    // Each answers whether the key was one of the line's own.
    bool HandleMovement(uint16_t KeyCode, bool Extend);
    bool HandleEditing(const TKeyDownEvent &Key);
    void HandleMouse(const TEvent &Event);
    void TypeChar(char C);
    void DeleteSelection();
    bool HasSelection() const { return SelStart < SelEnd; }
    int Length() const { return static_cast<int>(Data.size()); }
    bool CanScroll(int Delta) const;
    void MakeCursorVisible();
    void MoveCursor(int NewPos, bool Extend);
    // Asks the validator about the text as it stands now; it may complete the text.
    bool CheckInput(bool SuppressFill);

    std::unique_ptr<TValidator> OwnedValidator;
};
