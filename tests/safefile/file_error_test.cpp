// The one error convention of the system-call layer: the system's error numbers and our own
// reasons, told apart and shown as the user reads them.
#include "safefile/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "config/file_test_support.h"
#include "safefile/regular_file.h"

namespace {

TEST(FileError, OurReasonsReadAsTheUserIsShownThem) {
    EXPECT_EQ(std::error_code(TFileError::NotARegularFile).message(), "Not a regular file");
    EXPECT_EQ(std::error_code(TFileError::LockTimedOut).message(),
              "Another program kept it locked");
    for (const int Number : {EACCES, ENOENT, ENOSPC, EFBIG, EROFS, EISDIR})
        EXPECT_EQ(SystemError(Number).message(), std::strerror(Number)) << Number;
}

TEST(FileError, OurReasonsAreNoErrorNumber) {
    // Saving takes EPERM for "may not keep the owner": no reason of ours may pass for it, nor
    // for any other number.
    for (const TFileError Reason : {TFileError::NotARegularFile, TFileError::LockTimedOut}) {
        const std::error_code Code(Reason);
        EXPECT_TRUE(Code) << "a reason of ours is a failure";
        for (int Number = 0; Number < 200; ++Number)
            EXPECT_NE(Code, std::error_code(Number, std::generic_category())) << Number;
        EXPECT_NE(Code, std::errc::operation_not_permitted);
    }
    EXPECT_NE(std::error_code(TFileError::NotARegularFile),
              std::error_code(TFileError::LockTimedOut));
}

TEST(FileError, NoErrorNumberIsNoFailure) {
    EXPECT_FALSE(SystemError(0));
    errno = ENOENT;
    EXPECT_EQ(LastError(), std::errc::no_such_file_or_directory);
}

TEST(OpenRegularFile, GivesTheDescriptorOnlyForARegularFileAndSaysWhyOtherwise) {
    const TTempDir Dir;
    WriteFileBytes(Dir / "FILE", "abc");
    ASSERT_EQ(::mkfifo((Dir / "FIFO").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((Dir / "DIR").c_str(), 0700), 0);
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
    EXPECT_FALSE(ReadFromStart(Fd.Get(), Bytes, 4));
    EXPECT_EQ(Bytes, "abcd");
    EXPECT_EQ(ReadFromStart(-1, Bytes, 4), std::errc::bad_file_descriptor);
}

} // namespace
