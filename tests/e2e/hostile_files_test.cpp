// Files no door ever wrote, opened by the real editor in a real terminal: empty, a gigabyte of
// holes, no line ends, only CRs, only NULs; and names that are no file to edit: a directory, a
// FIFO with and without a writer, devices. Each either opens the dialog in bounded memory and is
// left as it was by "Cancel & Exit", or ends at once with one clear line and exit code 5. None
// hangs.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "e2e/reliability_support.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long MaxResidentKb = 512 * 1024; // the sanitizer's own shadow memory
#else
constexpr long MaxResidentKb = 64 * 1024;
#endif

// The peak resident memory of a process, in kB.
long PeakResidentKb(pid_t Pid) {
    std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("VmHWM:", 0) == 0)
            return std::stol(Line.substr(6));
    return -1;
}

struct TOpenableCase {
    const char *What;
    std::function<void(const TEditorScene &)> Make;
    const char *Shows; // a text the dialog shows for this file
};

const std::string FortyA(40, 'A');

const TOpenableCase OpenableCases[] = {
    {"empty", [](const TEditorScene &S) { S.Write(""); }, "Maximum time                2 "},
    {"one gigabyte of holes",
     [](const TEditorScene &S) {
         S.Write("");
         ASSERT_EQ(::truncate(S.Path().c_str(), 1L << 30), 0);
     },
     "Maximum time                2 "},
    {"a megabyte without a line end",
     [](const TEditorScene &S) { S.Write(std::string(1 << 20, 'A')); },
     "BBS Name                    AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA "},
    {"only CRs", [](const TEditorScene &S) { S.Write(std::string(5000, '\r')); },
     "Maximum time                2 "},
    {"only NULs", [](const TEditorScene &S) { S.Write(std::string(100000, '\0')); },
     "Maximum time                2 "},
    {"NULs and line ends",
     [](const TEditorScene &S) {
         S.Write(std::string("\0\0\r\n\0\r\r\n\n", 9) + std::string(20, '\0') + "\r\n");
     },
     "Inactivity timeout          3 "},
};

TEST(HostileFiles, StrangeContentsOpenInBoundedMemoryAndCancelLeavesThem) {
    for (const auto &Case : OpenableCases) {
        SCOPED_TRACE(Case.What);
        TEditorScene Scene;
        Case.Make(Scene);
        struct stat Before {};
        ASSERT_EQ(::stat(Scene.Path().c_str(), &Before), 0);
        const bool Large = Before.st_size > (1 << 24);
        const std::string Bytes = Large ? std::string() : Scene.Read();

        Scene.Start();
        ASSERT_TRUE(Scene.WaitForDialog(60000)) << Scene.Session().Capture();
        ASSERT_TRUE(Scene.CloseLoadingBox()) << Scene.Session().Capture();
        EXPECT_NE(Scene.Session().Capture().find(Case.Shows), std::string::npos)
            << Scene.Session().Capture();
        const long Peak = PeakResidentKb(Scene.Session().ChildPid());
        EXPECT_GT(Peak, 0);
        EXPECT_LT(Peak, MaxResidentKb);
        std::printf("%s: peak resident memory %ld kB\n", Case.What, Peak);

        Scene.Session().SendKeys({"BTab", "Enter"}); // from the first field to "Cancel & Exit"
        EXPECT_EQ(Scene.WaitForExitCode(), 0) << Scene.Session().Capture();
        struct stat After {};
        ASSERT_EQ(::stat(Scene.Path().c_str(), &After), 0);
        EXPECT_EQ(After.st_size, Before.st_size);
        EXPECT_EQ(After.st_blocks, Before.st_blocks); // a sparse file was not written
        EXPECT_EQ(After.st_ino, Before.st_ino);
        if (!Large) {
            EXPECT_EQ(Scene.Read(), Bytes);
        }
    }
}

struct TRefusedCase {
    const char *What;
    std::function<int(const TEditorScene &)> Make; // returns a descriptor to close afterwards
    const char *Reason;
};

const TRefusedCase RefusedCases[] = {
    {"a directory",
     [](const TEditorScene &S) { return ::mkdir(S.Path().c_str(), 0755) == 0 ? -1 : -2; },
     "Is a directory"},
    {"a FIFO without a writer",
     [](const TEditorScene &S) { return ::mkfifo(S.Path().c_str(), 0644) == 0 ? -1 : -2; },
     "Not a regular file"},
    {"a FIFO whose writer never writes",
     [](const TEditorScene &S) {
         if (::mkfifo(S.Path().c_str(), 0644) != 0)
             return -2;
         return ::open(S.Path().c_str(), O_RDWR | O_CLOEXEC); // a writer that stays
     },
     "Not a regular file"},
    {"a device that never ends",
     [](const TEditorScene &S) { return ::symlink("/dev/zero", S.Path().c_str()) == 0 ? -1 : -2; },
     "Not a regular file"},
    {"the null device",
     [](const TEditorScene &S) { return ::symlink("/dev/null", S.Path().c_str()) == 0 ? -1 : -2; },
     "Not a regular file"},
};

TEST(HostileFiles, NamesThatAreNoFileEndAtOnceWithOneLineAndExitCode5) {
    for (const auto &Case : RefusedCases) {
        SCOPED_TRACE(Case.What);
        TEditorScene Scene;
        const int Held = Case.Make(Scene);
        ASSERT_NE(Held, -2);
        Scene.Start();
        EXPECT_EQ(Scene.WaitForExitCode(), 5) << Scene.Session().Capture();
        const std::string Screen = Scene.Session().Capture();
        EXPECT_NE(Screen.find("teshcfg: cannot open or create DOOR.CFG: " +
                              std::string(Case.Reason) + "\nexit=5"),
                  std::string::npos)
            << Screen;
        EXPECT_EQ(Screen.find(TEditorScene::Title), std::string::npos) << Screen;
        if (Held >= 0)
            ::close(Held);
    }
}

} // namespace
