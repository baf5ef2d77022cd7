#pragma once
// The application: menu bar, desktop and status line on a terminal, and the event source.

#include <memory>

#include "tv/driver.h"
#include "tv/group.h"
#include "tv/screen.h"

class TDesktop;
class TStatusLine;
class TMenuBar;

// Palette choice of the whole application.
enum class TAppPalette { Color, BlackWhite, Monochrome };

// Factories that a derived application passes, standing for its InitDesktop, InitStatusLine
// and InitMenuBar (a base-class constructor cannot call a derived class's virtual functions).
struct TProgInit {
    std::unique_ptr<TStatusLine> (*InitStatusLine)(TRect);
    std::unique_ptr<TMenuBar> (*InitMenuBar)(TRect);
    std::unique_ptr<TDesktop> (*InitDesktop)(TRect);
};

class TProgram : public TGroup {
public:
    // Creates the desktop, status line and menu bar (in this order), inserts them in the same
    // order and draws the screen.
    TProgram(TDriver &Driver, const TProgInit &Init);
    ~TProgram() override;

    static TProgram *Application;
    static TDesktop *Desktop;
    static TStatusLine *StatusLine;
    static TMenuBar *MenuBar;
    static TAppPalette AppPalette;

    static std::unique_ptr<TStatusLine> InitStatusLine(TRect R);
    static std::unique_ptr<TMenuBar> InitMenuBar(TRect R);
    static std::unique_ptr<TDesktop> InitDesktop(TRect R);

    // Reads the next event; while none is waiting runs Idle and flushes the screen first.
    void GetEvent(TEvent &Event) override;
    void PutEvent(const TEvent &Event) override;
    virtual void Idle();
    void HandleEvent(TEvent &Event) override;
    TPalette GetPalette() const override;
    void Run();

    TScreen &Screen() { return ScreenBuffer; }
    TDriver &Driver() { return TerminalDriver; }
    // Takes the driver's new screen size and lays out and redraws everything.
    void SetScreenSize();
    // Places the terminal cursor where the focused view wants it, shown or hidden as the view
    // asks; CursorPos is (-1, -1) when that cell is not in sight.
    void UpdateCursor();
    // Destroys View at the next GetEvent (a window that closes itself from its own handler).
    void DisposeLater(std::unique_ptr<TView> View);

    // Drawing writes only inside this rectangle (screen coordinates); a redraw of part of the
    // screen narrows it for its duration.
    TRect DrawLimit;

private:
    TDriver &TerminalDriver;
    TScreen ScreenBuffer;
    TEvent Pending;
    std::vector<std::unique_ptr<TView>> Disposed;
};

class TApplication : public TProgram {
public:
    using TProgram::TProgram;
};
