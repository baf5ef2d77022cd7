// The one error convention of the system-call layer: the system's error numbers and our own
// reasons, told apart and shown as the user reads them.
#include "posix/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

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

} // namespace
