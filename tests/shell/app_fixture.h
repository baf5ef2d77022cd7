#pragma once
// Runs the whole editor headless over a file in a fresh temporary folder: a test queues keys,
// clicks and inspections, then constructs the application, which runs the edit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "dialog/dialog.h"
#include "shell/config_app.h"
#include "support/headless_script.h"
#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/history_list.h"

class AppFixture : public testing::Test, public THeadlessScript {
protected:
    explicit AppFixture(TPoint ScreenSize = {80, 25}) : THeadlessScript(ScreenSize) {}

    void SetUp() override {
        std::string Template = (std::filesystem::temp_directory_path() / "teshcfg-app-XXXXXX");
        ASSERT_NE(mkdtemp(Template.data()), nullptr);
        Folder = Template;
        File = Folder / "DOOR.CFG";
        ClearHistory();
    }
    void TearDown() override {
        App.reset();
        ClearHistory();
        std::error_code Ignored;
        std::filesystem::remove_all(Folder, Ignored);
    }

    void Write(std::string_view Bytes) { std::ofstream(File, std::ios::binary) << Bytes; }
    std::string Read() const {
        std::ifstream In(File, std::ios::binary);
        return {std::istreambuf_iterator<char>(In), {}};
    }
    void RunApp() { App = std::make_unique<TConfigApp>(Driver, File.string()); }

    // From the first field: Shift-Tab wraps to "Cancel & Exit", Enter presses it.
    void PressCancel() {
        Key(kbShiftTab);
        Key(kbEnter);
    }
    // The dialog while it runs on the desktop.
    TConfigDialog *RunningDialog() const {
        return dynamic_cast<TConfigDialog *>(TProgram::Desktop->Current);
    }
    std::string StatusRow() const { return Row(Driver.Screen().Size().Y - 1); }

    std::unique_ptr<TConfigApp> App;
    std::filesystem::path Folder;
    std::filesystem::path File;
};
