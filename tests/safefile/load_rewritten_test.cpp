// Another program rewrites the file in place while it loads, at each of the load's reads of it in
// turn, keeping its size and modification time (a coarse clock shows no change): the record
// shown and the bytes kept for the save's change check are always of one content, so that a save
// of the record shown goes ahead over the file that holds it.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "config/config.h"
#include "held_calls.h"
#include "posix/file_descriptor.h"
#include "support/door_config_fixture.h"
#include "support/file_test_support.h"

namespace {

// Where the descriptor Fd of this process leads.
std::string PathOf(int Fd) {
    char Buffer[PATH_MAX];
    const auto Length =
        ::readlink(("/proc/self/fd/" + std::to_string(Fd)).c_str(), Buffer, sizeof Buffer);
    return Length < 0 ? std::string() : std::string(Buffer, static_cast<std::size_t>(Length));
}

// Writes Bytes over the start of the file at Path and gives it back its times.
bool RewriteInPlace(const std::string &Path, const std::string &Bytes) {
    const TFileDescriptor Fd(::open(Path.c_str(), O_WRONLY | O_CLOEXEC));
    struct stat Before {};
    if (!Fd || ::fstat(Fd.Get(), &Before) != 0)
        return false;
    const timespec Times[2] = {Before.st_atim, Before.st_mtim};
    return ::pwrite(Fd.Get(), Bytes.data(), Bytes.size(), 0) ==
               static_cast<ssize_t>(Bytes.size()) &&
           ::futimens(Fd.Get(), Times) == 0;
}

// Outcomes of the child that loads and saves.
constexpr int SavedOverWhatItShowed = 0;
constexpr int RefusedAsChanged = 1;
constexpr int NotSaved = 2;
constexpr int ShownIsNotKept = 3;
constexpr int SetupFailed = 10;

TEST(LoadRewritten, TheRecordShownAndTheBytesKeptAreOfOneContent) {
    const std::string Old = FormatDoorConfig(Record("Old Board"));
    const std::string New = FormatDoorConfig(Record("New Board"));
    ASSERT_EQ(Old.size(), New.size());
    int Rewrites = 0;
    for (int At = 1; At <= 3; ++At) {
        SCOPED_TRACE("rewritten at the load's read " + std::to_string(At));
        TTempDir Dir;
        const auto Name = Dir / "DOOR.CFG";
        WriteFileBytes(Name, Old);
        const int Code = RunInChild(
            [&] {
                std::atomic<bool> Loading = false;
                int Reads = 0;
                bool Rewritten = false;
                TDoorConfig Shown;
                TLoadResult Loaded;
                TSaveResult Saved;
                const bool Held = RunWithHeldCalls(
                    {{SCMP_SYS(read), {}}, {SCMP_SYS(pread64), {}}},
                    [&](const seccomp_data &Call) {
                        if (Loading && PathOf(static_cast<int>(Call.args[0])) == Name &&
                            ++Reads == At)
                            Rewritten = RewriteInPlace(Name, New);
                    },
                    [&] {
                        Loading = true;
                        Loaded = LoadDoorConfig(Name, Shown);
                        Loading = false;
                        auto Edited = Shown;
                        Edited.SysopFirstName = "Ada";
                        if (Loaded.Loaded())
                            Saved = SaveDoorConfig(Loaded.Identity, Edited);
                    });
                if (!Held || !Loaded.Loaded() || !Loaded.Identity.BytesKept)
                    return SetupFailed;
                const std::string ShownName = Shown.BbsName.Str();
                const std::string KeptName = Loaded.Identity.Bytes == Old   ? "Old Board"
                                             : Loaded.Identity.Bytes == New ? "New Board"
                                                                            : "mixed";
                if (ShownName != KeptName)
                    return ShownIsNotKept + (Rewritten ? 100 : 0);
                return (Saved                                  ? SavedOverWhatItShowed
                        : Saved.Change == TFileChange::Changed ? RefusedAsChanged
                                                               : NotSaved) +
                       (Rewritten ? 100 : 0);
            },
            false);
        ASSERT_NE(Code, SetupFailed) << "no seccomp filter with user notifications here";
        Rewrites += Code >= 100 ? 1 : 0;
        EXPECT_EQ(Code % 100, SavedOverWhatItShowed);
        // Saved over the file as the load showed it, with the one edit.
        auto Expected = Record(Code >= 100 ? "New Board" : "Old Board");
        Expected.SysopFirstName = "Ada";
        EXPECT_EQ(ReadFileBytes(Name), FormatDoorConfig(Expected));
    }
    // The first read at least sees the rewrite.
    EXPECT_GE(Rewrites, 1);
    std::printf("reads of the file that met a rewrite: %d\n", Rewrites);
}

} // namespace
