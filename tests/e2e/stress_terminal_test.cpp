// The editor in a real terminal under abuse: random byte streams typed for a fixed time, mouse
// events outside every view, resizes down to 1 x 1 and back while a message box or the drop-file
// list is open, and SIGTERM, SIGHUP and SIGINT at random moments. It never crashes or hangs, the
// terminal is always given back, and the file changes only by a complete save.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "e2e/reliability_support.h"

namespace {

using namespace std::chrono_literals;

const std::vector<std::string> Original = OrdinaryValues("Stress Test BBS");

// A file the editor may have written: fourteen lines, each ending in CR LF and carrying its
// comment.
bool IsCompleteDoorFile(const std::string &Bytes) {
    int Lines = 0;
    std::size_t Start = 0;
    for (std::size_t End = Bytes.find("\r\n"); End != std::string::npos;
         End = Bytes.find("\r\n", Start)) {
        if (Bytes.substr(Start, End - Start).find(';') == std::string::npos)
            return false;
        ++Lines;
        Start = End + 2;
    }
    return Lines == 14 && Start == Bytes.size();
}

// Checks how a run ended: by itself (0) or by the signal Signal (or by Ctrl-C or Ctrl-\, which
// the terminal turns into SIGINT or SIGQUIT when typed after the editor has given the terminal
// back but before it has ended), never by a crash; the terminal given back; the file the old
// one or a complete new one.
// Typed: keys may still have reached the shell after the editor ended (and scrolled its
// screen), so the shell's screen is not checked.
void ExpectCleanEnd(const TEditorScene &Scene, int Code, int Signal, const std::string &Before,
                    bool Typed = false) {
    EXPECT_TRUE(Code == 0 || Code == 128 + SIGINT || Code == 128 + SIGQUIT ||
                (Signal != 0 && Code == 128 + Signal))
        << "exit " << Code << "\n"
        << Scene.Session().Capture();
    EXPECT_TRUE(Scene.TtyRestored()) << Scene.Session().Capture();
    const std::string Modes = Scene.Modes();
    // A second look half a second later tells a terminal still reading the editor's last bytes
    // from modes that were left on.
    const auto Later = [&Scene] {
        std::this_thread::sleep_for(500ms);
        return "\nhalf a second later: " + Scene.Modes();
    };
    EXPECT_NE(Modes.find("cursor=1 alternate=0 keypad=0"), std::string::npos) << Modes << Later();
    EXPECT_NE(Modes.find("mouse-any=0 mouse-button=0 mouse-std=0 mouse-sgr=0"), std::string::npos)
        << Modes << Later();
    if (!Typed) {
        EXPECT_EQ(Scene.Session().Capture().rfind(std::string(TEditorScene::Marker), 0), 0u)
            << "the shell's screen is not back:\n"
            << Scene.Session().Capture();
    }
    const std::string After = Scene.Read();
    EXPECT_TRUE(After == Before || IsCompleteDoorFile(After)) << "damaged file";
}

// Random input, weighted towards what terminals send: text, control bytes, pieces of escape
// sequences (keys, mouse reports), UTF-8 (also of the glyphs of control bytes) and stray bytes.
std::string RandomChunk(std::mt19937 &Random) {
    static const std::vector<std::string> Pieces = {"\x1b",
                                                    "\x1b[",
                                                    "\x1bO",
                                                    "[A",
                                                    "[B",
                                                    "[Z",
                                                    "[3~",
                                                    "[5~",
                                                    "[1;5C",
                                                    "[<0;",
                                                    "[<64;",
                                                    "M",
                                                    "m",
                                                    "10;",
                                                    "5",
                                                    "\x1b[M",
                                                    "\xe2\x86\x92",
                                                    "\xe2\x97\x99",
                                                    "\xe2\x99\xaa",
                                                    "\xc3\xa9",

                                                    "\x1b"
                                                    "c",
                                                    "\t",
                                                    "\r",
                                                    "\x7f",
                                                    "\x19"};
    std::string Chunk;
    const int Count = 1 + static_cast<int>(Random() % 8);
    for (int I = 0; I < Count; ++I) {
        const unsigned Kind = Random() % 10;
        if (Kind < 4)
            Chunk += static_cast<char>(0x20 + Random() % 95);
        else if (Kind < 6)
            Chunk += static_cast<char>(Random() % 0x20);
        else if (Kind < 9)
            Chunk += Pieces[Random() % Pieces.size()];
        else
            Chunk += static_cast<char>(0x80 + Random() % 0x80);
    }
    return Chunk;
}

TEST(Stress, RandomBytesForAFixedTimeNeverCrashOrDamageTheFile) {
    constexpr auto Budget = 20s;
    constexpr int MaxChunks = 4000;
    std::mt19937 Random(6);
    TEditorScene Scene;
    // Keys go on arriving while the editor ends; a Ctrl-C among them must not make the kernel
    // throw away the editor's last output before tmux has read it.
    Scene.KeepOutputOnSignalKeys();
    int Chunks = 0, Runs = 0, Saves = 0;
    const auto Until = std::chrono::steady_clock::now() + Budget;
    while (std::chrono::steady_clock::now() < Until && Chunks < MaxChunks) {
        const std::string Before = DoorFileBytes(Original);
        Scene.Write(Before);
        Scene.Start();
        ++Runs;
        ASSERT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
        const pid_t Pid = Scene.EditorPid();
        ASSERT_GT(Pid, 0);
        while (std::chrono::steady_clock::now() < Until && Chunks < MaxChunks &&
               TEditorScene::Running(Pid)) {
            Scene.Session().SendBytes(RandomChunk(Random));
            ++Chunks;
        }
        int Signal = 0;
        std::this_thread::sleep_for(200ms); // the last keys may still be on their way
        if (TEditorScene::Running(Pid)) {
            Signal = SIGTERM; // the end of the time
            ::kill(Pid, SIGTERM);
        }
        const int Code = Scene.WaitForExitCode();
        ASSERT_NE(Code, -1) << "the editor hangs:\n" << Scene.Session().Capture();
        ExpectCleanEnd(Scene, Code, Signal, Before, true);
        Saves += Scene.Read() != Before;
        if (HasFailure())
            break;
    }
    std::printf("random input: %d chunks in %d runs (%d saved)\n", Chunks, Runs, Saves);
}

// Clicks and wheel turns on every part of the screen outside the dialog (menu bar, desktop,
// shadow, status line, corners, beyond the screen), also while the error box is open.
TEST(Stress, MouseEventsOutsideEveryViewChangeNothing) {
    TEditorScene Scene;
    const std::string Before = DoorFileBytes(Original);
    Scene.Write(Before);
    Scene.Start();
    ASSERT_TRUE(Scene.WaitForDialog());
    const std::string Dialog = Scene.Session().Capture();
    const auto ClickEverywhereOutside = [&] {
        for (const auto &[X, Y] : {std::pair{0, 0},
                                   {79, 0},
                                   {0, 24},
                                   {79, 24},
                                   {0, 12},
                                   {79, 12},
                                   {40, 0},
                                   {40, 24},
                                   {78, 23},
                                   {2, 23},
                                   {200, 200},
                                   {1000, 5}}) {
            const std::string At = std::to_string(X + 1) + ";" + std::to_string(Y + 1);
            Scene.Session().SendBytes("\x1b[<0;" + At + "M\x1b[<0;" + At + "m" +   // left click
                                      "\x1b[<2;" + At + "M\x1b[<2;" + At + "m" +   // right click
                                      "\x1b[<64;" + At + "M\x1b[<65;" + At + "M" + // wheel
                                      "\x1b[<32;" + At + "M");                     // drag
        }
        // A press inside the dialog, released far outside it.
        Scene.Session().SendBytes("\x1b[<0;40;5M\x1b[<32;5;24M\x1b[<0;1;25m");
    };
    ClickEverywhereOutside();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Scene.Session().Capture(), Dialog);

    // The same with the error box of "Maximum time" open.
    for (int I = 0; I < 7; ++I)
        Scene.Session().SendKeys({"Tab"});
    Scene.Session().SendKeys({"C-y", "Tab"});
    ASSERT_TRUE(Scene.Session().WaitForText("Value not in the range 2 to 65535"));
    ClickEverywhereOutside();
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(Scene.Session().Capture().find("Value not in the range"), std::string::npos);
    Scene.Session().SendKeys({"Enter"});
    ASSERT_TRUE(Scene.Session().WaitForTextGone("Value not in the range"));
    Scene.Session().SendKeys({"Escape"}); // Esc is no way out of the dialog...
    std::this_thread::sleep_for(200ms);
    Scene.Session().SendText("30");
    // On to "Cancel & Exit", nine fields on.
    Scene.Session().SendKeys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    Scene.Session().SendKeys({"Enter"});
    EXPECT_EQ(Scene.WaitForExitCode(), 0) << Scene.Session().Capture(); // ...Cancel & Exit is
    ExpectCleanEnd(Scene, 0, 0, Before);
    EXPECT_EQ(Scene.Read(), Before);
}

// Down to one cell and back, again and again, while a modal view is open over the dialog.
void ResizeAround(const TEditorScene &Scene) {
    for (const auto &[W, H] : {std::pair{1, 1},
                               {2, 2},
                               {80, 25},
                               {1, 1},
                               {10, 3},
                               {40, 10},
                               {1, 25},
                               {80, 1},
                               {132, 50},
                               {1, 1},
                               {80, 25}}) {
        Scene.Session().Resize(W, H);
        std::this_thread::sleep_for(60ms);
    }
    std::this_thread::sleep_for(300ms);
}

TEST(Stress, ResizesDownToOneCellWhileAModalViewIsOpen) {
    TEditorScene Scene;
    const std::string Before = DoorFileBytes(Original);
    Scene.Write(Before);
    Scene.Start();
    ASSERT_TRUE(Scene.WaitForDialog());

    for (int I = 0; I < 7; ++I)
        Scene.Session().SendKeys({"Tab"});
    Scene.Session().SendKeys({"C-y", "Tab"});
    ASSERT_TRUE(Scene.Session().WaitForText("Value not in the range 2 to 65535"));
    ResizeAround(Scene);
    ASSERT_TRUE(Scene.Session().WaitForText("Value not in the range 2 to 65535"))
        << Scene.Session().Capture();
    EXPECT_TRUE(Scene.Session().WaitForText(std::string(TEditorScene::Title)));
    Scene.Session().SendKeys({"Enter"});
    ASSERT_TRUE(Scene.Session().WaitForTextGone("Value not in the range"));
    Scene.Session().SendText("45");

    // The drop-file list: back three fields to "Dropfile Type", then Down.
    Scene.Session().SendKeys({"BTab", "BTab", "BTab", "Down"});
    ASSERT_TRUE(Scene.Session().WaitForText("CALLINFO.BBS")) << Scene.Session().Capture();
    ResizeAround(Scene);
    ASSERT_TRUE(Scene.Session().WaitForText("CALLINFO.BBS")) << Scene.Session().Capture();
    Scene.Session().SendKeys({"Escape"});
    ASSERT_TRUE(Scene.Session().WaitForTextGone("CALLINFO.BBS"));
    ResizeAround(Scene); // and the dialog alone

    Scene.Session().SendKeys({"M-s"});
    EXPECT_EQ(Scene.WaitForExitCode(), 0) << Scene.Session().Capture();
    ExpectCleanEnd(Scene, 0, 0, Before);
    EXPECT_NE(Scene.Read().find("\r\n45 "), std::string::npos) << Scene.Read();
}

// SIGTERM, SIGHUP and SIGINT at random moments: during start-up, with the dialog idle, while
// keys arrive, with the error box or the list open, and just after "Save & Exit".
TEST(Stress, SignalsAtRandomMomentsGiveTheTerminalBackAndKeepTheFile) {
    std::mt19937 Random(6);
    int Tried = 0;
    for (const int Signal : {SIGTERM, SIGHUP, SIGINT}) {
        for (int Moment = 0; Moment < 5; ++Moment) {
            SCOPED_TRACE("signal " + std::to_string(Signal) + ", moment " + std::to_string(Moment));
            TEditorScene Scene;
            const std::string Before = DoorFileBytes(Original);
            Scene.Write(Before);
            Scene.Start();
            const pid_t Pid = Scene.EditorPid();
            ASSERT_GT(Pid, 0);
            if (Moment > 0) {
                ASSERT_TRUE(Scene.WaitForDialog());
            }
            if (Moment == 2)
                Scene.Session().SendBytes(RandomChunk(Random) + "abc\x1b[A\x1b[B");
            if (Moment == 3) {
                Scene.Session().SendKeys({"Tab", "Tab", "Tab", "Tab", "Down"}); // the list
            }
            if (Moment == 4)
                Scene.Session().SendKeys({"C-y", "Ann Again", "M-s"});
            std::this_thread::sleep_for(std::chrono::milliseconds(Random() % 300));
            if (TEditorScene::Running(Pid))
                ::kill(Pid, Signal);
            const int Code = Scene.WaitForExitCode();
            ASSERT_NE(Code, -1) << "the editor hangs:\n" << Scene.Session().Capture();
            ExpectCleanEnd(Scene, Code, Signal, Before);
            if (Code != 0) {
                EXPECT_TRUE(Scene.Read() == Before || Moment == 4);
            }
            ++Tried;
        }
    }
    std::printf("signals sent at %d moments\n", Tried);
}

} // namespace
