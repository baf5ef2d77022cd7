// The editor in a real terminal, started with every signal at its default action, ended by each
// signal whose default action ends a process: the terminal is given back exactly as after a
// normal end (its settings and the pane's modes), and the shell sees 128 + the signal. A file
// size limit never ends it: Save & Exit past the limit shows the error box and keeps the file.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/reliability_support.h"

namespace {

const std::vector<std::string> Original = OrdinaryValues("Signal Test BBS");

// For the editor alone: no core file in the folder from the signals that dump one.
constexpr std::string_view NoCore = "prlimit --core=0";

// A line of /proc/<Pid>/status ("SigIgn", "SigBlk").
std::string StatusField(pid_t Pid, const std::string &Name) {
    std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind(Name + ":", 0) == 0)
            return Line.substr(Line.find_first_not_of(" \t", Name.size() + 1));
    return {};
}

std::string Mask(std::initializer_list<int> Signals) {
    unsigned long long Bits = 0;
    for (const int Signal : Signals)
        Bits |= 1ULL << (Signal - 1);
    char Text[17];
    std::snprintf(Text, sizeof Text, "%016llx", Bits);
    return Text;
}

struct TSignalRun {
    int Signal;
    std::unique_ptr<TEditorScene> Scene = std::make_unique<TEditorScene>();
    pid_t Pid = -1;
};

// The modes and settings of a terminal after the editor ended normally.
std::string ModesAfterANormalEnd() {
    TEditorScene Scene;
    Scene.Write(DoorFileBytes(Original));
    Scene.Start("DOOR.CFG", {}, NoCore);
    EXPECT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
    Scene.Session().SendKeys({"BTab", "Enter"}); // Cancel & Exit
    EXPECT_EQ(Scene.WaitForExitCode(), 0);
    EXPECT_TRUE(Scene.TtyRestored());
    return Scene.Modes();
}

TEST(TerminatingSignals, EachGivesTheTerminalBackAndEndsWith128PlusTheSignal) {
    const std::string Normal = ModesAfterANormalEnd();
    EXPECT_NE(Normal.find("cursor=1 alternate=0"), std::string::npos) << Normal;
    EXPECT_NE(Normal.find("mouse-any=0 mouse-button=0 mouse-std=0 mouse-sgr=0"), std::string::npos)
        << Normal;

    std::vector<int> Signals = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1,  SIGUSR2,
                                SIGALRM,   SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF,  SIGIO,
                                SIGSTKFLT, SIGPWR,  SIGSYS,  SIGTRAP,   SIGRTMIN, SIGRTMAX};
    // A few at a time, each in its own terminal.
    constexpr std::size_t AtOnce = 9;
    for (std::size_t First = 0; First < Signals.size(); First += AtOnce) {
        std::vector<TSignalRun> Runs;
        for (std::size_t I = First; I < Signals.size() && I < First + AtOnce; ++I) {
            TSignalRun Run{Signals[I]};
            Run.Scene->Write(DoorFileBytes(Original));
            Run.Scene->Start("DOOR.CFG", {}, NoCore);
            Runs.push_back(std::move(Run));
        }
        for (auto &Run : Runs) {
            SCOPED_TRACE("signal " + std::to_string(Run.Signal));
            // The hint of the first field shows once the dialog waits for keys.
            ASSERT_TRUE(Run.Scene->Session().WaitForText("The name of your BBS", 10000))
                << Run.Scene->Session().Capture();
            Run.Pid = Run.Scene->EditorPid();
            ASSERT_GT(Run.Pid, 0);
            // Started as a login shell starts it; the program itself ignores SIGXFSZ.
            EXPECT_EQ(StatusField(Run.Pid, "SigBlk"), Mask({}));
            EXPECT_EQ(StatusField(Run.Pid, "SigIgn"), Mask({SIGXFSZ}));
            ASSERT_EQ(::kill(Run.Pid, Run.Signal), 0);
        }
        for (auto &Run : Runs) {
            SCOPED_TRACE("signal " + std::to_string(Run.Signal));
            EXPECT_EQ(Run.Scene->WaitForExitCode(), 128 + Run.Signal)
                << Run.Scene->Session().Capture();
            EXPECT_TRUE(Run.Scene->TtyRestored());
            EXPECT_EQ(Run.Scene->Modes(), Normal);
            EXPECT_EQ(Run.Scene->Session().Capture().rfind(std::string(TEditorScene::Marker), 0),
                      0u)
                << "the shell's screen is not back:\n"
                << Run.Scene->Session().Capture();
            EXPECT_EQ(Run.Scene->Read(), DoorFileBytes(Original));
        }
    }
}

// Given several files, the terminal is held from the first file's start to the last one's end:
// a signal in a later file's dialog gives it back as well, and the file saved before stays so.
TEST(TerminatingSignals, InALaterFileTheTerminalIsGivenBackAsWell) {
    const std::string Normal = ModesAfterANormalEnd();
    for (const int Signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE("signal " + std::to_string(Signal));
        TEditorScene Scene;
        Scene.Write(DoorFileBytes(Original));
        Scene.Write(DoorFileBytes(Original), "NODE2.CFG");
        Scene.Start("DOOR.CFG' 'NODE2.CFG", {},
                    NoCore); // two words, quoted as the scene quotes one
        ASSERT_TRUE(Scene.Session().WaitForText("DOOR.CFG, 1 of 2")) << Scene.Session().Capture();
        Scene.Session().SendKeys({"C-y"});
        Scene.Session().SendText("Saved Board");
        Scene.Session().SendKeys({"M-s"});
        ASSERT_TRUE(Scene.Session().WaitForText("NODE2.CFG, 2 of 2")) << Scene.Session().Capture();
        ASSERT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
        const pid_t Pid = Scene.EditorPid();
        ASSERT_GT(Pid, 0);
        ASSERT_EQ(::kill(Pid, Signal), 0);
        EXPECT_EQ(Scene.WaitForExitCode(), 128 + Signal) << Scene.Session().Capture();
        EXPECT_TRUE(Scene.TtyRestored());
        EXPECT_EQ(Scene.Modes(), Normal);
        EXPECT_EQ(Scene.Session().Capture().rfind(std::string(TEditorScene::Marker), 0), 0u)
            << "the shell's screen is not back:\n"
            << Scene.Session().Capture();
        EXPECT_NE(Scene.Read().find("Saved Board"), std::string::npos);
        EXPECT_EQ(Scene.Read("NODE2.CFG"), DoorFileBytes(Original));
    }
}

// SIGXFSZ is the one signal with an ending default that the editor ignores: it comes from a
// write past the file size limit, which is a failed save, not an end.
TEST(TerminatingSignals, AFileSizeSignalDoesNotEndTheEditor) {
    TEditorScene Scene;
    Scene.Write(DoorFileBytes(Original));
    Scene.Start("DOOR.CFG", {}, NoCore);
    ASSERT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
    const pid_t Pid = Scene.EditorPid();
    ASSERT_GT(Pid, 0);
    ASSERT_EQ(::kill(Pid, SIGXFSZ), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(TEditorScene::Running(Pid));
    Scene.Session().SendKeys({"BTab", "Enter"});
    EXPECT_EQ(Scene.WaitForExitCode(), 0);
    EXPECT_TRUE(Scene.TtyRestored());
}

// Save & Exit under a file size limit of 300 bytes (the new file has 871), replacing the file
// and writing it in place (a second hard link): the error box names the file and the reason,
// the dialog comes back, and after Cancel & Exit the terminal is as after a normal end and the
// file is the old one, alone in its folder.
TEST(TerminatingSignals, SaveAndExitPastTheFileSizeLimitShowsTheErrorBox) {
    const std::string Normal = ModesAfterANormalEnd();
    for (const bool HardLinked : {false, true}) {
        SCOPED_TRACE(HardLinked ? "in place" : "replacing");
        TEditorScene Scene;
        const std::string Old = DoorFileBytes(Original);
        Scene.Write(Old);
        if (HardLinked) {
            ASSERT_EQ(::link(Scene.Path().c_str(), Scene.Path("NODE2.CFG").c_str()), 0);
        }
        Scene.Start("DOOR.CFG", {}, "prlimit --core=0 --fsize=300");
        ASSERT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
        Scene.Session().SendKeys({"C-y"});
        Scene.Session().SendText("New Name");
        Scene.Session().SendKeys({"M-s"});
        ASSERT_TRUE(Scene.Session().WaitForText("Could not save DOOR.CFG:"))
            << Scene.Session().Capture();
        EXPECT_TRUE(Scene.Session().WaitForText("File too large."));
        EXPECT_TRUE(Scene.Session().WaitForText("The file is unchanged."));
        Scene.Session().SendKeys({"Enter"});
        ASSERT_TRUE(Scene.Session().WaitForTextGone("Could not save"));
        EXPECT_NE(Scene.Session().Capture().find("New Name"), std::string::npos)
            << Scene.Session().Capture();
        Scene.Session().SendKeys({"BTab", "Enter"}); // from the name field to Cancel & Exit
        EXPECT_EQ(Scene.WaitForExitCode(), 0) << Scene.Session().Capture();
        EXPECT_TRUE(Scene.TtyRestored());
        EXPECT_EQ(Scene.Modes(), Normal);
        EXPECT_EQ(Scene.Read(), Old);
        std::string Listing = ".ended .tty-after .tty-before DOOR.CFG";
        if (HardLinked)
            Listing += " NODE2.CFG";
        EXPECT_EQ(ListingOf(Scene.Folder()), Listing);
    }
}

} // namespace
