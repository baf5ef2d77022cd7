#pragma once
// A headless application with the standard menu bar, desktop and status line, and small
// views that record what reaches them.

#include <memory>
#include <string>
#include <vector>

#include "tv/desktop.h"
#include "tv/driver.h"
#include "tv/event.h"
#include "tv/headless_driver.h"
#include "tv/menu_bar.h"
#include "tv/objects.h"
#include "tv/program.h"
#include "tv/screen.h"
#include "tv/status_line.h"
#include "tv/view.h"

struct TTestApp {
    static constexpr TProgInit StandardInit{&TProgram::InitStatusLine, &TProgram::InitMenuBar,
                                            &TProgram::InitDesktop};
    explicit TTestApp(TPoint Size = {80, 25}, TColorMode Mode = TColorMode::Color,
                      const TProgInit &Init = StandardInit)
        : Driver(Size, Mode), App(std::make_unique<TProgram>(Driver, Init)) {}

    // What the program has drawn so far (the flushed screen lags until the next wait).
    const TScreen &Screen() const { return App->Screen(); }
    std::string Row(int Y, int X = 0, int Width = -1) const {
        std::string S;
        const TScreen &Sc = Screen();
        int End = Width < 0 ? Sc.Size().X : std::min(Sc.Size().X, X + Width);
        for (int I = X; I < End; ++I)
            S += static_cast<char>(Sc.At(I, Y).Char);
        return S;
    }
    uint8_t Attr(int X, int Y) const { return Screen().At(X, Y).Attr; }

    THeadlessDriver Driver;
    std::unique_ptr<TProgram> App;
};

// Logs "<name>:<phase>" for key and command events, "<name>:b<command>" for broadcasts and
// "<name>:valid<command>" for Valid; can use up keys and refuse commands.
class TProbe : public TView {
public:
    TProbe(const TRect &Bounds, std::string AName, std::vector<std::string> &ALog,
           uint16_t AOptions = ofSelectable)
        : TView(Bounds), Name(std::move(AName)), Log(ALog) {
        Options |= AOptions;
        EventMask |= evBroadcast;
    }

    void HandleEvent(TEvent &Event) override {
        TView::HandleEvent(Event);
        if (Event.What & (evKeyDown | evCommand)) {
            static constexpr const char *Phases[] = {"focused", "pre", "post"};
            Log.push_back(Name + ":" + Phases[static_cast<int>(Owner->Phase)]);
            if (EatKeys && Event.What == evKeyDown)
                ClearEvent(Event);
        } else if (Event.What == evBroadcast && LogBroadcasts) {
            Log.push_back(Name + ":b" + std::to_string(Event.Message.Command));
        }
    }
    bool Valid(uint16_t Command) override {
        Log.push_back(Name + ":valid" + std::to_string(Command));
        return Command == cmCancel || Refusals-- <= 0;
    }

    std::string Name;
    std::vector<std::string> &Log;
    bool EatKeys = false;
    bool LogBroadcasts = false;
    int Refusals = 0; // Valid answers false this many times (cmCancel excepted)
};
