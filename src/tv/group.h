#pragma once
// A view made of subviews: ownership, Z-order, focus, event dispatch in phases, modal execution.

#include <memory>
#include <vector>

#include "tv/view.h"

class TGroup : public TView {
public:
    explicit TGroup(const TRect &Bounds);
    ~TGroup() override;

    enum class TPhase { Focused, PreProcess, PostProcess };

    // Subviews in insertion order: the first is at the bottom, the last on top. Insertion order
    // is also the Tab order.
    const std::vector<std::unique_ptr<TView>> &Subviews() const { return Views; }
    TView *Current = nullptr;
    TPhase Phase = TPhase::Focused;
    uint16_t EndState = 0;

    // Takes ownership; centres the view when it has ofCentered (a view too large for the group
    // keeps its focused control in sight instead); draws it. Returns the view.
    TView *Insert(std::unique_ptr<TView> View);
    template <class T> T *Insert(std::unique_ptr<T> View) {
        return static_cast<T *>(Insert(std::unique_ptr<TView>(std::move(View))));
    }
    // Takes the view out of the group (redrawing what it covered) and hands it back.
    std::unique_ptr<TView> Remove(TView *View);

    // Runs View modally in this group until it ends with a command it is Valid for; the view
    // is inserted for the run and handed back in View afterwards.
    uint16_t ExecView(std::unique_ptr<TView> &View);
    template <class T> uint16_t ExecView(std::unique_ptr<T> &View) {
        std::unique_ptr<TView> Held(View.release());
        // Handed back also when the run ends with an exception.
        struct TGiveBack {
            std::unique_ptr<TView> &From;
            std::unique_ptr<T> &To;
            ~TGiveBack() { To.reset(static_cast<T *>(From.release())); }
        } GiveBack{Held, View};
        return ExecView(Held);
    }

    // Moves the focus to the next selectable, visible, enabled subview in insertion order
    // (Backwards: the previous one), wrapping at the ends. SelectNext(false) is what Tab does,
    // SelectNext(true) what Shift-Tab does. The view being left is validated as in FocusView.
    void SelectNext(bool Backwards);
    // Makes View current, asking the current view Valid(cmReleasedFocus) first when it has
    // ofValidate; false when the move was refused.
    bool FocusView(TView *View);
    // Makes View current without validating the view being left.
    void SetCurrent(TView *View);

    void HandleEvent(TEvent &Event) override;
    // A centred group that does not fit its owner moves so that its focused control and the
    // control's label are in sight (see placement.h). Its modal run calls this after every
    // event, once the event has landed where it was aimed.
    void KeepFocusInSight();
    // Draws every subview, bottom to top.
    void Draw() override;
    // Redraws the part R (in this group's coordinates) of the subviews below Limit (all of
    // them when Limit is null).
    void DrawUnderRect(const TRect &R, const TView *Limit);
    // The index of View among the subviews, or -1.
    int IndexOf(const TView *View) const;
    void ChangeBounds(const TRect &Bounds) override;
    void SetState(uint16_t AState, bool Enable) override;
    bool Valid(uint16_t Command) override;
    uint16_t Execute() override;
    void EndModal(uint16_t Command) override;
    uint16_t GetHelpCtx() const override;
    void SetData(const TViewData &Data) override;
    TViewData GetData() const override;

    // Sends a broadcast to every subview.
    TView *Broadcast(uint16_t Command, void *InfoPtr = nullptr);

private:
    // Takes new bounds and lays the subviews out by their GrowMode and centring, drawing nothing.
    void Relayout(const TRect &Bounds);
    void DispatchTo(TView *View, TEvent &Event);
    TView *FindNext(bool Backwards) const;
    std::vector<std::unique_ptr<TView>> Views;
};

// Sends Command of class What to Receiver; returns the view that handled it (InfoPtr after
// ClearEvent), or nullptr.
void *Message(TView *Receiver, uint16_t What, uint16_t Command, void *InfoPtr);
