// The real editor in tmux on a name that holds no file: it makes the file empty at once (so that a
// name that cannot be made is refused before the dialog), and a run that ends without saving
// takes it away again, while it is still the empty file made; a file that was there stays.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "e2e/editor_command.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/tmux_session.h"

namespace {

class EditorNewFile : public testing::Test {
protected:
    [[nodiscard]] bool Start() {
        Session = std::make_unique<TTmuxSession>(EditorCommand(Dir.Path(), "NEW.CFG"));
        return Session->WaitForText("Tesh Door Config");
    }

    TTempDir Dir;
    std::string File = Dir / "NEW.CFG";
    std::unique_ptr<TTmuxSession> Session;
};

// How each run ends, and what the folder then holds. Cancel & Exit is reached from "BBS Name"
// by Shift-Tab.
TEST_F(EditorNewFile, ARunThatSavesNothingLeavesTheNameAsItFoundIt) {
    const struct {
        const char *Name;
        bool Existed;   // an empty NEW.CFG was there before the run
        bool Signalled; // the run ends by SIGTERM rather than by Cancel & Exit
        const char *Exit;
        const char *Listing;
    } Cases[] = {
        {"made, then cancelled", false, false, "exit=0", ""},
        {"made, then ended by a signal", false, true, "exit=143", ""},
        {"there before, then cancelled", true, false, "exit=0", "NEW.CFG"},
        {"there before, then ended by a signal", true, true, "exit=143", "NEW.CFG"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        if (Case.Existed)
            WriteFileBytes(File, "");
        ASSERT_TRUE(Start()) << Session->Capture();
        if (Case.Existed) { // an empty file is a problem, which a box tells first
            ASSERT_TRUE(Session->WaitForText("the file is empty")) << Session->Capture();
            Session->SendKeys({"Enter"});
            ASSERT_TRUE(Session->WaitForTextGone("the file is empty")) << Session->Capture();
        }
        if (Case.Signalled)
            ::kill(Session->ChildPid(), SIGTERM);
        else
            Session->SendKeys({"BTab", "Enter"});
        ASSERT_TRUE(Session->WaitForText(Case.Exit)) << Session->Capture();
        EXPECT_EQ(Dir.Listing(), Case.Listing);
        ::unlink(File.c_str());
    }
}

// Saved, the file stays; written meanwhile by another program, it is no longer the empty file
// made, and Cancel keeps it.
TEST_F(EditorNewFile, AFileWrittenSinceItWasMadeStays) {
    ASSERT_TRUE(Start()) << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), DefaultDoorFileText());

    ::unlink(File.c_str());
    ASSERT_TRUE(Start()) << Session->Capture();
    std::ofstream(File, std::ios::app) << "Board\r\n"; // in place: the same file, not empty

    Session->SendKeys({"BTab", "Enter"});
    ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), "Board\r\n");
}

} // namespace
