// The editor on another machine, as a sysop reaches a board's: through a real OpenSSH session
// (ssh -t to an sshd of the test's own on localhost, tests/support/ssh_server.h) and through mosh,
// whose server is started over that ssh and which is a terminal of its own between the two
// ends. From a tmux pane: keys typed, Alt-S saves, the file holds exactly the edits, and the
// terminal is given back: the shell's screen as it was, and the modes the editor set (second
// screen, cursor, keypad, mouse) as they were before it started.
//
// Without OpenSSH (or mosh) the tests skip and say so.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/child_process.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/run_binary.h"
#include "support/ssh_server.h"
#include "support/tmux_session.h"

enum class TWire { Ssh, Mosh };

void PrintTo(TWire Wire, std::ostream *Out) {
    *Out << (Wire == TWire::Ssh ? "ssh" : "mosh");
}

namespace {

constexpr std::string_view Before = "teshcfg over the wire: what the shell showed";
constexpr std::string_view Title = "Tesh Door Config";
// The modes an editor sets and must give back, as tmux keeps them for the pane.
const std::string Modes = "second screen #{alternate_on}, cursor #{cursor_flag}, keypad "
                          "#{keypad_flag} #{keypad_cursor_flag}, mouse #{mouse_any_flag}";

std::string ExampleFile() {
    return DoorFileText({"Night Owl BBS", "Ann", "Smith", "C:\\BBS\\NODE1\\DOOR.SYS", "NO", "NO",
                         "60", "3", "YES", "5", "3F8", "255", "5", "YES"});
}

class OverTheWire : public testing::TestWithParam<TWire> {
protected:
    void SetUp() override {
        if (!Server.Started())
            GTEST_SKIP() << Server.Failure();
        if (const std::string Why = TerminalSessionRefused(); !Why.empty())
            GTEST_SKIP() << Why;
        if (GetParam() == TWire::Mosh && !FindProgram("mosh"))
            GTEST_SKIP() << "mosh is not installed (Debian package mosh)";
        ::chmod(Dir.Path().c_str(), 0755);
        WriteFileBytes(Dir / "DOOR.CFG", ExampleFile());
        // On the far end: the shell's line, the editor once the test has read the modes, its
        // exit status, and the session's end when the test is done.
        WriteFileBytes(Dir / "far_end.sh", "cd '" + Dir.Path() +
                                               "' || exit\n"
                                               "printf '%s\\n' '" +
                                               std::string(Before) +
                                               "'\n"
                                               "while [ ! -e go ]; do sleep 0.05; done\n"
                                               "'" +
                                               TESHCFG_BINARY +
                                               "' DOOR.CFG\n"
                                               "echo \"exit=$?\"\n"
                                               "while [ ! -e done ]; do sleep 0.05; done\n");
    }

    // The command line of the tmux pane: ssh or mosh to the far end, then the client's status.
    std::string Command() const {
        const std::string FarEnd = "/bin/sh " + Dir / "far_end.sh";
        if (GetParam() == TWire::Ssh)
            return Server.SshCommand("-t") + " 'exec " + FarEnd + "'; echo \"client=$?\"; sleep 60";
        // mosh speaks UTF-8 only: the client's locale is the pane's, the server's set here. A
        // server whose client is gone ends after 30 seconds.
        return "mosh --predict=never --ssh='" + Server.SshProgram() +
               "' --server='env LC_ALL=C.UTF-8 MOSH_SERVER_NETWORK_TMOUT=30 mosh-server' " +
               Server.Destination() + " -- " + FarEnd + "; echo \"client=$?\"; sleep 60";
    }

    TSshServer Server;
    TTempDir Dir;
};

TEST_P(OverTheWire, KeysEditAltSSavesAndTheTerminalIsGivenBack) {
    TTmuxSession Pane(Command());
    ASSERT_TRUE(Pane.WaitForText(Before, 20000)) << Pane.Capture();
    const std::string ModesBefore = Pane.Format(Modes);
    WriteFileBytes(Dir / "go", "");
    ASSERT_TRUE(Pane.WaitForText(Title, 10000)) << Pane.Capture();

    // "BBS Name": Night Owl BBS -> Night Owl Café; the first name emptied and retyped.
    Pane.SendKeys({"End", "BSpace", "BSpace", "BSpace"});
    Pane.SendText("Café");
    Pane.SendKeys({"Tab", "C-y"});
    Pane.SendText("Bob");
    ASSERT_TRUE(Pane.WaitForText("Bob")) << Pane.Capture();
    // "Quiet locally?" to Yes: its hint, most of its words moved along the row, goes out as a
    // shift of the row where the far end's terminal can shift one; the row shows it whole.
    Pane.SendKeys({"Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(Pane.WaitForText("Echos door sounds on the sysop's computer")) << Pane.Capture();
    Pane.SendKeys({"Right"});
    ASSERT_TRUE(Pane.WaitForText("Prevent any door sounds on the sysop computer"))
        << Pane.Capture();
    const std::string Edited = Pane.Capture();
    EXPECT_NE(Edited.find("\n\u2502 Prevent any door sounds on the sysop computer\n"),
              std::string::npos)
        << Edited;
    Pane.SendKeys({"M-s"});

    ASSERT_TRUE(Pane.WaitForText("exit=0", 10000)) << Pane.Capture();
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"),
              DoorFileText({"Night Owl Caf\x82", "Bob", "Smith", "C:\\BBS\\NODE1\\DOOR.SYS", "YES",
                            "NO", "60", "3", "YES", "5", "3F8", "255", "5", "YES"}));
    const std::string Screen = Pane.Capture();
    EXPECT_EQ(Screen.find(Title), std::string::npos) << Screen;
    // mosh's terminal has no second screen: there the editor leaves a clean one.
    const std::string Shell = GetParam() == TWire::Ssh ? std::string(Before) + "\n" : "";
    EXPECT_EQ(Screen.rfind(Shell + "exit=0\n", 0), 0U) << Screen;
    EXPECT_EQ(Pane.Format(Modes), ModesBefore);

    WriteFileBytes(Dir / "done", "");
    EXPECT_TRUE(Pane.WaitForText("client=0", 10000)) << Pane.Capture();
}

INSTANTIATE_TEST_SUITE_P(Wires, OverTheWire, testing::Values(TWire::Ssh, TWire::Mosh), PrintedName);

} // namespace
