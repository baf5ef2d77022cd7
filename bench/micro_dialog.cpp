// Drawing the configuration dialog into the screen buffer and one keystroke's redraw, on the
// headless terminal (no terminal output: the framework's own cost).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "config/config.h"
#include "dialog/build_config_dialog.h"
#include "shell/config_app.h"
#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/menu_bar.h"
#include "tv/platform/screen_renderer.h"
#include "tv/program.h"
#include "tv/status_line.h"

namespace {

// The editor's screen with the dialog inserted on the desktop, as while it runs.
class TDialogScreen {
public:
    TDialogScreen()
        : App(std::make_unique<TApplication>(Driver, TProgInit{&TConfigApp::InitStatusLine,
                                                               &TProgram::InitMenuBar,
                                                               &TConfigApp::InitDesktop})) {
        TDoorConfig Config;
        LoadDoorConfig(TESHCFG_FIXTURE, Config);
        Dialog = TProgram::Desktop->Insert(BuildConfigDialog(Config));
        Flush();
    }
    ~TDialogScreen() { TProgram::Desktop->Remove(Dialog); }
    TDialogScreen(const TDialogScreen &) = delete;
    TDialogScreen &operator=(const TDialogScreen &) = delete;

    void Key(uint16_t KeyCode) {
        TEvent E{};
        E.What = evKeyDown;
        E.KeyDown.KeyCode = KeyCode;
        Dialog->HandleEvent(E);
    }
    void Flush() { Driver.Flush(App->Screen()); }

    THeadlessDriver Driver;
    std::unique_ptr<TApplication> App;
    TConfigDialog *Dialog = nullptr;
};

void BM_BuildConfigDialog(benchmark::State &State) {
    TDoorConfig Config;
    LoadDoorConfig(TESHCFG_FIXTURE, Config);
    for (auto _ : State)
        benchmark::DoNotOptimize(BuildConfigDialog(Config));
}
BENCHMARK(BM_BuildConfigDialog);

// Every cell of the dialog drawn into the screen buffer.
void BM_DrawConfigDialog(benchmark::State &State) {
    TDialogScreen S;
    for (auto _ : State) {
        S.Dialog->DrawView();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawConfigDialog);

// The whole screen: menu bar, banner desktop, dialog, status line.
void BM_DrawWholeScreen(benchmark::State &State) {
    TDialogScreen S;
    for (auto _ : State) {
        S.App->DrawView();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawWholeScreen);

// A character typed into "BBS Name" and erased again: two keystrokes, each redrawing the line.
void BM_TypeAndEraseCharacter(benchmark::State &State) {
    TDialogScreen S;
    S.Key(kbEnd);
    for (auto _ : State) {
        S.Key('y');
        S.Key(kbBack);
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * 2);
}
BENCHMARK(BM_TypeAndEraseCharacter);

// The same, with each keystroke's screen turned into terminal bytes as for xterm-256color.
void BM_TypeAndEraseCharacterRendered(benchmark::State &State) {
    TDialogScreen S;
    TTerminalCaps Caps;
    Caps.BackColorErase = Caps.EraseChars = Caps.Repeat = true;
    Caps.InsertChars = Caps.DeleteChars = true;
    TScreenRenderer Renderer(Caps);
    std::string Out;
    Renderer.Render(S.App->Screen(), Out);
    S.Key(kbEnd);
    size_t Bytes = 0;
    for (auto _ : State) {
        for (const uint16_t Key : {uint16_t('y'), kbBack}) {
            S.Key(Key);
            Out.clear();
            Renderer.Render(S.App->Screen(), Out);
            Bytes += Out.size();
        }
    }
    State.SetItemsProcessed(State.iterations() * 2);
    // A label, not a counter: the CSV report of the benchmark script takes no counters.
    State.SetLabel(std::to_string(Bytes / static_cast<size_t>(State.iterations())) +
                   " bytes per pair of keys");
}
BENCHMARK(BM_TypeAndEraseCharacterRendered);

} // namespace
