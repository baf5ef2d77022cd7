#pragma once
// A headless application with the configuration dialog built from a record; a test queues
// keys, clicks and inspections, then runs the dialog modally on the desktop.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/door_config.h"
#include "dialog/dialog.h"
#include "support/headless_script.h"
#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/history_list.h"
#include "tv/menu_bar.h"
#include "tv/program.h"
#include "tv/status_line.h"

class DialogFixture : public testing::Test, public THeadlessScript {
protected:
    explicit DialogFixture(TPoint ScreenSize = {80, 25}) : THeadlessScript(ScreenSize) {}

    void SetUp() override {
        ClearHistory();
        App = std::make_unique<TApplication>(
            Driver,
            TProgInit{&TProgram::InitStatusLine, &TProgram::InitMenuBar, &TProgram::InitDesktop});
    }
    void TearDown() override {
        Owned.reset();
        App.reset();
        ClearHistory();
    }

    TConfigDialog &Build() {
        Owned = BuildConfigDialog(Config);
        Dialog = Owned.get();
        return *Dialog;
    }
    // Runs the dialog (built from Config unless already built) until it ends.
    uint16_t Run() {
        if (!Owned)
            Build();
        return TProgram::Desktop->ExecView(Owned);
    }
    // The record "Save & Exit" would write: Config with the controls read back into it.
    TDoorConfig ReadBack() const {
        TDoorConfig Read = Config;
        ReadConfigDialog(*Dialog, Read);
        return Read;
    }
    // Ends the dialog as the Cancel button would.
    void Finish() { Driver.Push(TEvent::Command(evCommand, cmCancel)); }
    // Clicks the cell at (X, Y) of the dialog, centred on an 80 x 25 screen at (1, 1).
    void ClickInDialog(int X, int Y, bool Double = false) {
        Driver.PushClick({X + 1, Y + 1}, Double);
    }

    TView *Focused() const { return Dialog->Current; }
    // The 17 focusable views in Tab order: the 15 controls, then the Save and Cancel buttons.
    std::vector<TView *> TabOrder() const {
        std::vector<TView *> Views;
        for (const auto &View : Dialog->Subviews())
            if (View->Options & ofSelectable)
                Views.push_back(View.get());
        return Views;
    }
    // Presses Tab until the view at Position (1 to 17) of the Tab order has the focus.
    void TabTo(int Position) {
        for (int i = 1; i < Position; ++i)
            Key(kbTab);
    }

    std::unique_ptr<TApplication> App;
    TDoorConfig Config;
    std::unique_ptr<TConfigDialog> Owned; // handed to the desktop while the dialog runs
    TConfigDialog *Dialog = nullptr;
};
