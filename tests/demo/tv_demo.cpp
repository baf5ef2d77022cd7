// A dialog of the framework's own on a real terminal, for trying the terminal driver by hand and
// for the end-to-end tests: "~M~essage" opens a message box, "~O~K" and "~C~ancel" end the run,
// and the program then prints the command it ended with on the restored terminal.

#include <cstdio>
#include <exception>
#include <memory>

#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "tv/platform/terminal_driver.h"

namespace {

constexpr uint16_t cmMessage = 100;

class TDemoDialog : public TDialog {
public:
    TDemoDialog() : TDialog(TRect(0, 0, 42, 11), "Terminal Demo") {
        Options |= ofCentered;
        Insert(std::make_unique<TStaticText>(TRect(3, 2, 39, 4),
                                             "Press a button, or type its letter."));
        Insert(std::make_unique<TButton>(TRect(2, 7, 15, 9), "~M~essage", cmMessage, bfNormal));
        Insert(std::make_unique<TButton>(TRect(16, 7, 26, 9), "~O~K", cmOK, bfDefault));
        Insert(std::make_unique<TButton>(TRect(27, 7, 39, 9), "~C~ancel", cmCancel, bfNormal));
    }

    void HandleEvent(TEvent &Event) override {
        if (Event.What == evCommand && Event.Message.Command == cmMessage) {
            ClearEvent(Event);
            MessageBox("Hello from the terminal demo.", mfError | mfOKButton);
        }
        TDialog::HandleEvent(Event);
    }
};

} // namespace

int main() {
    try {
        uint16_t result = cmCancel;
        {
            TTerminalDriver driver;
            TApplication app(driver, {&TProgram::InitStatusLine, &TProgram::InitMenuBar,
                                      &TProgram::InitDesktop});
            std::unique_ptr<TDemoDialog> dialog = std::make_unique<TDemoDialog>();
            result = TProgram::Desktop->ExecView(dialog);
        }
        std::printf("demo ended with %s\n", result == cmOK ? "OK" : "Cancel");
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tv_demo: %s\n", e.what());
        return 1;
    }
}
