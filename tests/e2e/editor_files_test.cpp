// The real teshcfg in a real terminal (tmux), given its options and files in any order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/run_binary.h"
#include "support/tmux_session.h"

namespace {

constexpr std::string_view Title = "Tesh Door Config";

class EditorFiles : public testing::Test {
protected:
    // Runs teshcfg with Args (a shell's words) in the folder, then prints its exit code.
    void Run(const std::string &Args) {
        Session =
            std::make_unique<TTmuxSession>("cd '" + Dir.Path() + "' && '" TESHCFG_BINARY "' " +
                                           Args + "; echo \"exit=$?\"; sleep 30");
    }

    TTempDir Dir;
    std::unique_ptr<TTmuxSession> Session;
};

// On a terminal, a form given after the file is that form, not the editor; "--" keeps a file
// named as an option reachable.
TEST_F(EditorFiles, AFormAfterTheFileIsThatFormAndDashDashKeepsItsNameAFile) {
    WriteFileBytes(Dir / "DOOR.CFG", DoorFileText({"Board", "", "", "", "NO", "NO", "70000", "10",
                                                   "NO", "", "", "", "5", "YES"}));
    Run("DOOR.CFG --check");
    ASSERT_TRUE(Session->WaitForText("exit=2")) << Session->Capture();
    const auto Screen = Session->Capture();
    EXPECT_NE(Screen.find("DOOR.CFG:7: MaxMinutes: \"70000\" is out of range; loads as \"65535\""),
              std::string::npos)
        << Screen;
    EXPECT_EQ(Screen.find(Title), std::string::npos) << Screen;

    WriteFileBytes(Dir / "--check", ReadFileBytes(Dir / "DOOR.CFG"));
    Run("-- --check");
    ASSERT_TRUE(Session->WaitForText(Title)) << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
    EXPECT_NE(ReadFileBytes(Dir / "--check").find("65535"), std::string::npos);
}

} // namespace
