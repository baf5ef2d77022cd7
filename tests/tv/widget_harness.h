#pragma once
// A dialog on the headless test application (TTestApp), run by a script of keys, clicks and
// checks. Checks run inside the script (Then), while the dialog is on the screen and focused.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "program_fixture.h"
#include "tv/dialog.h"
#include "tv/driver.h"
#include "tv/event.h"
#include "tv/headless_driver.h"
#include "tv/objects.h"
#include "tv/program.h"
#include "tv/view.h"

class TWidgetHarness : public TTestApp {
public:
    explicit TWidgetHarness(TPoint ScreenSize = {60, 20}, TRect DialogBounds = {0, 0, 50, 16},
                            TColorMode Mode = TColorMode::Color)
        : TTestApp(ScreenSize, Mode), Dialog(std::make_unique<TDialog>(DialogBounds, "Test")),
          Box(Dialog.get()) {}

    template <class T> T *Add(std::unique_ptr<T> View) { return Dialog->Insert(std::move(View)); }

    void Key(uint16_t KeyCode, uint16_t ShiftState = 0) { Driver.PushKey(KeyCode, ShiftState); }
    void Type(std::string_view Cp437) { Driver.PushText(Cp437); }
    void Push(const TEvent &Event) { Driver.Push(Event); }
    void Click(TPoint Global, bool Double = false) { Driver.PushClick(Global, Double); }
    void Then(std::function<void()> Check) { Driver.PushAction(std::move(Check)); }
    // Keys written as text: plain bytes are typed, <Name> is a key (see KeyScript).
    void Keys(std::string_view Script);

    // Runs the dialog until it ends (its command) or the script is used up (0).
    uint16_t Run(TView *FirstFocus = nullptr) {
        if (FirstFocus != nullptr)
            Dialog->SetCurrent(FirstFocus);
        try {
            return TProgram::Desktop->ExecView(Dialog);
        } catch (const THeadlessDriver::ScriptExhausted &) {
            return 0;
        }
    }

    // Where a point of a view of the dialog is on the screen, also before the dialog runs.
    TPoint Global(const TView *View, int X, int Y) const {
        TPoint P = View->MakeGlobal({X, Y});
        if (Box->Owner == nullptr)
            P = P + TProgram::Desktop->MakeGlobal({0, 0});
        return P;
    }
    void Click(const TView *View, int X, int Y, bool Double = false) {
        Click(Global(View, X, Y), Double);
    }

    // The screen text of a view's row, from its column X on, Width cells.
    std::string Text(const TView *View, int X, int Y, int Width) const {
        const TPoint P = View->MakeGlobal({X, Y});
        return Driver.RowText(P.Y).substr(static_cast<size_t>(P.X), static_cast<size_t>(Width));
    }
    uint8_t Attr(const TView *View, int X, int Y) const {
        const TPoint P = View->MakeGlobal({X, Y});
        return Driver.AttrAt(P.X, P.Y);
    }
    // Whether any row of the screen holds Needle.
    bool ScreenHas(std::string_view Needle) const {
        for (int Y = 0; Y < Driver.Screen().Size().Y; ++Y)
            if (Driver.RowText(Y).find(Needle) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<TDialog> Dialog; // empty while it runs
    TDialog *Box;                    // the dialog, also while it runs
};

// Records every key that reaches the post-process pass: every key the focused view left.
class TKeySpy : public TView {
public:
    explicit TKeySpy(std::vector<uint16_t> &ASeen) : TView({0, 0, 1, 1}), Seen(ASeen) {
        Options |= ofPostProcess;
    }
    void HandleEvent(TEvent &Event) override {
        if (Event.What == evKeyDown)
            Seen.push_back(Event.KeyDown.KeyCode);
    }

private:
    std::vector<uint16_t> &Seen;
};

// Turns "<Home>ab<S-Right>" into key events. Names: Home End Left Right Up Down PgUp PgDn Back
// Del Ins CtrlY Enter Tab Esc AltBack; an "S-" prefix adds Shift, an "A-" prefix Alt.
std::vector<TEvent> KeyScript(std::string_view Script);

inline void TWidgetHarness::Keys(std::string_view Script) {
    for (const TEvent &E : KeyScript(Script))
        Driver.Push(E);
}
