// The real teshcfg in real terminal emulators (xterm, urxvt, pterm, st, mlterm, kitty; VTE in
// xfce4-terminal, Konsole, Alacritty, zutty) on a private X server, with keys typed as X key
// events: each emulator makes its own bytes of them, with its settings as Debian ships them (xterm
// sends Alt-S as an 8-bit "ó", st sends Delete as "CSI P" outside keypad transmit mode), which
// tmux, translating keys itself, hides.
//
// Every key of the README's Keys table edits the README's example file, Alt-S saves it, and the
// file is compared byte for byte; every way out (a normal end, Cancel, SIGTERM, SIGHUP, Ctrl-Z
// and fg) leaves the terminal's Alt and keypad settings as they were: key_probe records what
// Alt-S and the editing keys send before and after, with the terminal's own settings.
//
// Without Xvfb the tests skip and say so; so does each emulator that is not installed.
// TESHCFG_EMULATOR_SHOTS=DIR keeps a screenshot of each emulator's first screen in DIR.

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "e2e/x11/emulator.h"
#include "e2e/x11/x_server.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/wait_until.h"

// The emulator's name in the tests' names and messages.
void PrintTo(const TEmulatorKind &Kind, std::ostream *Out) {
    *Out << Kind.Name;
}

namespace {

using namespace std::chrono_literals;

// How long an emulator may take to pass keys on or show what it was sent: an OpenGL one drawing
// with the software renderer on a machine loaded past its cores (zutty) stalled for over 10 s.
constexpr auto Patience = 30s;

// The keys whose bytes show the Alt and keypad settings; "q" ends the probe.
const std::vector<std::string> ProbeKeys = {"alt+s", "Up", "Home", "Delete", "Insert", "q"};

// The README's example file.
std::string ExampleFile() {
    return DoorFileText({"Night Owl BBS", "Ann", "Smith", "C:\\BBS\\NODE1\\DOOR.SYS", "NO", "NO",
                         "60", "3", "YES", "5", "3F8", "255", "5", "YES"});
}

std::optional<std::string> WaitForFile(const std::string &Path, std::chrono::milliseconds Timeout) {
    if (!WaitUntil([&] { return ::access(Path.c_str(), F_OK) == 0; },
                   static_cast<int>(Timeout.count())))
        return std::nullopt;
    return ReadFileBytes(Path);
}

// What a shell's "echo ... > Path" wrote, once its line is whole: the redirection makes the
// file before echo writes into it.
std::optional<std::string> WaitForLine(const std::string &Path, std::chrono::milliseconds Timeout) {
    std::string Text;
    const bool Whole = WaitUntil(
        [&] {
            Text = ReadFileBytes(Path);
            return !Text.empty() && Text.back() == '\n';
        },
        static_cast<int>(Timeout.count()));
    return Whole ? std::optional(Text) : std::nullopt;
}

// The bytes the process has read so far (its I/O count), or -1 when it cannot be known.
long long BytesRead(pid_t Pid) {
    std::ifstream Io("/proc/" + std::to_string(Pid) + "/io");
    for (std::string Name; Io >> Name;) {
        long long Count = -1;
        Io >> Count;
        if (Name == "rchar:")
            return Count;
    }
    return -1;
}

// Printable bytes as they are, the rest as \xNN, for messages.
std::string Shown(const std::string &Bytes) {
    std::string Out;
    for (const unsigned char C : Bytes) {
        if (C >= 0x20 && C < 0x7F) {
            Out += static_cast<char>(C);
        } else {
            char Hex[8];
            std::snprintf(Hex, sizeof Hex, "\\x%02X", C);
            Out += Hex;
        }
    }
    return Out;
}

class EditorInEmulator : public testing::TestWithParam<TEmulatorKind> {
protected:
    void SetUp() override {
        if (!X.Started())
            GTEST_SKIP() << "Xvfb cannot start, so no emulator runs: " << X.Failure();
        WriteFileBytes(Dir / "DOOR.CFG", ExampleFile());
    }

    // Starts the emulator on a bash script of Body, run in the test's folder, and waits until
    // it passes typed keys on.
    void Start(const std::string &Body) {
        const std::string Script = Dir / "run.sh";
        WriteFileBytes(Script, "#!/bin/bash\ncd '" + Dir.Path() + "' || exit\nteshcfg='" +
                                   TESHCFG_BINARY + "'\nprobe='" + KEY_PROBE_BINARY + "'\n" +
                                   "\"$probe\" settled\n" + Body + "exec sleep 60\n");
        ::chmod(Script.c_str(), 0755);
        Term = std::make_unique<TEmulator>(X, GetParam(), Script, Dir.Path());
        if (Term->Missing())
            GTEST_SKIP() << Term->Failure();
        ASSERT_TRUE(Term->Started()) << Term->Failure();
        // Alacritty just started on a loaded machine can send the first Alt key it is typed
        // without its Esc ("s" for Alt-S: 3 starts in 40, under ten busy cores), and never a
        // later one: the keys whose bytes count are typed once a whole probe's keys have come
        // through.
        ASSERT_FALSE(Probe("settled").empty()) << "the emulator passed on no key";
    }

    // What the probe run as "$probe Name" recorded of ProbeKeys.
    std::string Probe(const std::string &Name) {
        const auto Ready = WaitForFile(Dir / (Name + ".ready"), Patience);
        if (!Ready) {
            ADD_FAILURE() << "the probe " << Name << " never started";
            return {};
        }
        Tty = *Ready;
        Term->Keys(ProbeKeys);
        const auto Bytes = WaitForFile(Dir / Name, Patience);
        if (!Bytes)
            ADD_FAILURE() << "the probe " << Name << " got no q";
        return Bytes.value_or("");
    }

    // Waits until the editor has taken the terminal the last probe ran in (raw mode) and the
    // emulator has read all it was sent; false after Patience.
    bool WaitForEditor() {
        const auto Taken = [&] {
            const int Fd = ::open(Tty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            termios Mode{};
            int Unread = -1;
            const bool Raw = Fd >= 0 && ::tcgetattr(Fd, &Mode) == 0 && !(Mode.c_lflag & ICANON);
            if (Fd >= 0 && ::ioctl(Fd, TIOCOUTQ, &Unread) != 0)
                Unread = -1;
            if (Fd >= 0)
                ::close(Fd);
            return Raw && Unread == 0;
        };
        if (!WaitUntil(Taken, static_cast<int>(std::chrono::milliseconds(Patience).count())))
            return false;
        std::this_thread::sleep_for(300ms); // for the emulator to act on what it read
        return true;
    }

    void Keys(const std::vector<std::string> &Names) { Term->Keys(Names); }
    void Type(const std::string &Text) { Term->Type(Text); }
    // Esc alone, not the start of an Alt key: nothing follows within the editor's Esc delay.
    // The pause counts from the editor's reading it: a busy emulator can pass the Esc on late,
    // just before the key typed after it.
    void Escape() {
        const long long Before = BytesRead(Editor);
        Term->Keys({"Escape"});
        EXPECT_TRUE(WaitUntil([&] { return BytesRead(Editor) > Before; },
                              static_cast<int>(std::chrono::milliseconds(Patience).count())))
            << "the editor never read the Esc";
        std::this_thread::sleep_for(250ms);
    }

    void KeepScreenshot(const std::string &What) {
        const char *Folder = std::getenv("TESHCFG_EMULATOR_SHOTS");
        if (Folder != nullptr && *Folder != '\0')
            Term->Screenshot(std::string(Folder) + "/" + GetParam().Name + "-" + What + ".png");
    }

    // The exit status the script wrote into Name.
    std::optional<std::string> Status(const std::string &Name) {
        return WaitForLine(Dir / Name, Patience);
    }

    TXServer X;
    TTempDir Dir;
    std::unique_ptr<TEmulator> Term;
    std::string Tty;
    pid_t Editor = 0; // the editor that Escape() types to
};

TEST_P(EditorInEmulator, EveryKeyOfTheTableEditsTheFileAndAltSSavesItExactly) {
    ASSERT_NO_FATAL_FAILURE(Start("\"$probe\" before\n"
                                  "sh -c 'echo $$ > pid; exec \"$0\" DOOR.CFG' \"$teshcfg\"\n"
                                  "echo $? > status\n"
                                  "\"$probe\" after\n"));
    if (IsSkipped())
        return;
    const std::string Before = Probe("before");
    ASSERT_TRUE(WaitForEditor()) << "the editor never took the terminal: " << Dir.Listing();
    const auto Pid = WaitForLine(Dir / "pid", Patience);
    ASSERT_TRUE(Pid);
    Editor = std::stoi(*Pid);
    KeepScreenshot("first-screen");

    // "BBS Name": Night Owl BBS -> OwL! Café, with every editing key.
    Keys({"End", "BackSpace", "BackSpace", "BackSpace"});
    Type("Café");
    Keys({"Home", "Delete", "Delete", "Delete", "Delete", "Delete", "Delete"});
    Keys({"Right", "Right", "Right", "Left", "Insert"});
    Type("L"); // overwrites the l
    Keys({"Insert"});
    Type("!"); // inserts again
    // The names: emptied and retyped, appended to; back and forth.
    Keys({"Tab", "ctrl+y"});
    Type("Bob");
    Keys({"Return", "End"});
    Type("-Jones");
    Keys({"shift+Tab"});
    Escape(); // nothing
    Keys({"Up", "Down", "Tab", "Tab", "Tab", "Return"});
    // "Dropfile Type": the list opened and closed, opened again, two down, taken.
    Keys({"Down"});
    Escape();
    Keys({"Down", "Down", "Down", "Return"});
    // "Quiet locally?" switched to Yes; "Maximum time" refused at 1, then 120.
    Keys({"Return", "Right", "Return", "Tab", "ctrl+y"});
    Type("1");
    Keys({"Return"}); // the error box
    Escape();         // closes it; the focus stays
    Keys({"End"});
    Type("20");
    Keys({"alt+s"});

    const auto Exit = Status("status");
    ASSERT_TRUE(Exit) << "Alt-S did not end the editor";
    EXPECT_EQ(*Exit, "0\n");
    EXPECT_EQ(Shown(ReadFileBytes(Dir / "DOOR.CFG")),
              Shown(DoorFileText({"OwL! Caf\x82", "Bob", "Smith-Jones", "C:\\BBS\\NODE1\\CHAIN.TXT",
                                  "YES", "NO", "120", "3", "YES", "5", "3F8", "255", "5", "YES"})));
    EXPECT_EQ(Shown(Probe("after")), Shown(Before)) << "the keys send what they sent before";
}

TEST_P(EditorInEmulator, EveryWayOutLeavesTheAltAndKeypadSettingsAsTheyWere) {
    // The editor as the shell's job, and once by its own pid for the signals.
    ASSERT_NO_FATAL_FAILURE(Start("set -m\n"
                                  "\"$probe\" p0\n"
                                  "\"$teshcfg\" DOOR.CFG; echo $? > s1\n"
                                  "\"$probe\" p1\n"
                                  "sh -c 'echo $$ > pid2; exec \"$0\" DOOR.CFG' \"$teshcfg\"\n"
                                  "echo $? > s2\n"
                                  "\"$probe\" p2\n"
                                  "sh -c 'echo $$ > pid3; exec \"$0\" DOOR.CFG' \"$teshcfg\"\n"
                                  "echo $? > s3\n"
                                  "\"$probe\" p3\n"
                                  "\"$teshcfg\" DOOR.CFG\n"
                                  "\"$probe\" p4\n"
                                  "fg; echo $? > s4\n"
                                  "\"$probe\" p5\n"));
    if (IsSkipped())
        return;
    const std::string Before = Shown(Probe("p0"));

    ASSERT_TRUE(WaitForEditor());
    Keys({"Up", "Return"}); // "Cancel & Exit"
    EXPECT_EQ(Status("s1").value_or("none"), "0\n");
    EXPECT_EQ(Shown(Probe("p1")), Before) << "after Cancel";

    const std::vector<std::pair<int, std::string>> Signals = {{SIGTERM, "2"}, {SIGHUP, "3"}};
    for (const auto &[Signal, Run] : Signals) {
        ASSERT_TRUE(WaitForEditor());
        const auto Pid = WaitForLine(Dir / ("pid" + Run), Patience);
        ASSERT_TRUE(Pid);
        ::kill(std::stoi(*Pid), Signal);
        EXPECT_EQ(Status("s" + Run).value_or("none"), std::to_string(128 + Signal) + "\n");
        EXPECT_EQ(Shown(Probe("p" + Run)), Before) << "after signal " << Signal;
    }

    ASSERT_TRUE(WaitForEditor());
    Keys({"ctrl+z"});
    EXPECT_EQ(Shown(Probe("p4")), Before) << "while stopped";
    ASSERT_TRUE(WaitForEditor()) << "fg did not give the editor its terminal again";
    Keys({"alt+s"});
    EXPECT_EQ(Status("s4").value_or("none"), "0\n");
    EXPECT_EQ(Shown(Probe("p5")), Before) << "after Ctrl-Z, fg and Alt-S";
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), ExampleFile());
}

INSTANTIATE_TEST_SUITE_P(Emulators, EditorInEmulator, testing::ValuesIn(EmulatorKinds()),
                         [](const testing::TestParamInfo<TEmulatorKind> &Info) {
                             return Info.param.Name;
                         });

} // namespace
