// Opening and reading a regular file: a descriptor only for a regular file, and why not otherwise.
#include "safefile/regular_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "posix/file_error.h"
#include "support/file_test_support.h"

namespace {

TEST(OpenRegularFile, GivesTheDescriptorOnlyForARegularFileAndSaysWhyOtherwise) {
    const TTempDir Dir;
    WriteFileBytes(Dir / "FILE", "abc");
    // Nobody opens the FIFO's other end, so an open that waited for a writer would hang the test
    // here.
    ASSERT_EQ(::mkfifo((Dir / "FIFO").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((Dir / "DIR").c_str(), 0700), 0);
    // The target is relative to the link's own folder and leads to the regular FILE, so the ELOOP
    // expected below comes from refusing the link itself, not from where it leads.
    ASSERT_EQ(::symlink("FILE", (Dir / "LINK").c_str()), 0);
    const struct {
        const char *Name;
        std::error_code Expected;
    } Cases[] = {
        {"FILE", {}},
        {"FIFO", TFileError::NotARegularFile},
        {"DIR", SystemError(EISDIR)},
        {"LINK", SystemError(ELOOP)},
        {"NONE", SystemError(ENOENT)},
    };
    for (const auto &Case : Cases) {
        TFileDescriptor Fd(::dup(0)); // a stale descriptor must not survive a failure
        struct stat Info {};
        const auto Error = OpenRegularFile(AT_FDCWD, Dir / Case.Name, Fd, Info);
        EXPECT_EQ(Error, Case.Expected) << Case.Name << ": " << Error.message();
        // An empty error code converts to false, so FILE alone must leave a descriptor; the other
        // four must leave Fd empty.
        EXPECT_EQ(static_cast<bool>(Fd), !Case.Expected) << Case.Name;
    }
}

TEST(ReadFromStart, AFailedReadSaysWhy) {
    const TTempDir Dir;
    WriteFileBytes(Dir / "FILE", "abcdef");
    TFileDescriptor Fd;
    struct stat Info {};
    ASSERT_FALSE(OpenRegularFile(AT_FDCWD, Dir / "FILE", Fd, Info));
    std::string Bytes;
    // The file holds six bytes and the limit is 4: stopping there is a success, with the last two
    // left out.
    EXPECT_FALSE(ReadFromStart(Fd.Get(), Bytes, 4));
    EXPECT_EQ(Bytes, "abcd");
    EXPECT_EQ(ReadFromStart(-1, Bytes, 4), std::errc::bad_file_descriptor);
}

} // namespace
