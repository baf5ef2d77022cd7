// The framework's controls on a real terminal, for trying them by hand and for the end-to-end
// tests: a number line with a range validator, a name line with a history list, a Yes/No group
// and two buttons. After the run it prints what the controls hold on the restored terminal.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <variant>

#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/history_list.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/radio_buttons.h"
#include "tv/range_validator.h"
#include "tv/platform/terminal_driver.h"

namespace {

// Ties the entries added to the history to the THistory that offers them, so both must use the
// same number.
constexpr uint8_t NameHistoryId = 1;

// Plain pointers to controls that the dialog owns, usable only while the dialog exists.
struct TDemoControls {
    TInputLine *Minutes = nullptr;
    TInputLine *Name = nullptr;
    TRadioButtons *Quiet = nullptr;
};

// Fills C while building the dialog. Each input line or group is inserted before its label and
// history button, because those take a pointer to it.
std::unique_ptr<TDialog> MakeDialog(TDemoControls &C) {
    auto D = std::make_unique<TDialog>(TRect(0, 0, 50, 12), "Widgets Demo");
    D->Options |= ofCentered;
    C.Minutes = D->Insert(std::make_unique<TInputLine>(TRect(16, 2, 30, 3), 10));
    C.Minutes->SetValidator(std::make_unique<TRangeValidator>(2, 65535));
    // Has the range checked when the focus is about to leave the line, not only when the dialog is
    // closed with OK.
    C.Minutes->Options |= ofValidate;
    C.Minutes->SetData(std::string("30"));
    D->Insert(std::make_unique<TLabel>(TRect(2, 2, 15, 3), "Minutes", C.Minutes));
    C.Name = D->Insert(std::make_unique<TInputLine>(TRect(16, 4, 36, 5), 12));
    D->Insert(std::make_unique<TLabel>(TRect(2, 4, 15, 5), "Name", C.Name));
    D->Insert(std::make_unique<THistory>(TRect(36, 4, 39, 5), C.Name, NameHistoryId));
    for (const char *Entry : {"GAMMA.TXT", "BETA.TXT", "ALPHA.TXT"})
        HistoryAdd(NameHistoryId, Entry);
    C.Quiet = D->Insert(std::make_unique<TRadioButtons>(TRect(16, 6, 36, 7),
                                                        std::vector<std::string>{"Yes", "No"}));
    D->Insert(std::make_unique<TLabel>(TRect(2, 6, 15, 7), "Quiet?", C.Quiet));
    D->Insert(std::make_unique<TButton>(TRect(12, 9, 22, 11), "~O~K", cmOK, bfDefault));
    D->Insert(std::make_unique<TButton>(TRect(26, 9, 38, 11), "Cancel", cmCancel, bfNormal));
    // Comes after all inserts, so that the run starts on a control chosen from the complete set.
    D->SelectNext(false);
    return D;
}

} // namespace

int main() {
    try {
        // These outlive the block below, whose end destroys the dialog, the application and then
        // the driver. The values are printed only after that, when the terminal is back in its
        // normal state.
        uint16_t Result = cmCancel;
        std::string Minutes, Name;
        int Quiet = 0;
        {
            TTerminalDriver Driver;
            TApplication App(Driver, {&TProgram::InitStatusLine, &TProgram::InitMenuBar,
                                      &TProgram::InitDesktop});
            TDemoControls C;
            std::unique_ptr<TDialog> Dialog = MakeDialog(C);
            Result = TProgram::Desktop->ExecView(Dialog);
            // Copied out before the dialog goes, and whatever the command was, so a cancelled run
            // also prints what was typed.
            Minutes = C.Minutes->Data;
            Name = C.Name->Data;
            // The value is the index of the chosen button: 0 is Yes and 1 is No.
            Quiet = C.Quiet->Value;
        }
        // Every command other than cmOK is printed as Cancel, and both endings return 0.
        std::printf("result=%s minutes=%s name=%s quiet=%d\n", Result == cmOK ? "OK" : "Cancel",
                    Minutes.c_str(), Name.c_str(), Quiet);
        return 0;
    } catch (const std::exception &E) {
        // Leaving the block by an exception has already destroyed the driver, so the message too
        // goes to the restored terminal.
        std::fprintf(stderr, "widgets_demo: %s\n", E.what());
        return 1;
    }
}
