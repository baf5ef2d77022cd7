/*
 * Checks which object closes a descriptor: the raw number is kept aside, and the kernel is asked
 * whether it is still open after a move, a close or a release.
 */
#include "posix/file_descriptor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

bool IsOpen(int Fd) {
    // F_GETFD only reads the descriptor's flags, so asking changes nothing.
    return ::fcntl(Fd, F_GETFD) != -1;
}

TEST(FileDescriptor, ClosesOnceWhenItsLastOwnerGoes) {
    const int Raw = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(Raw, 0);
    {
        TFileDescriptor First(Raw);
        TFileDescriptor Second(std::move(First));
        EXPECT_FALSE(First);
        TFileDescriptor Third;
        Third = std::move(Second);
        EXPECT_EQ(Third.Get(), Raw);
        EXPECT_TRUE(IsOpen(Raw));
    }
    EXPECT_FALSE(IsOpen(Raw));
}

TEST(FileDescriptor, CloseReportsAFailureAndReleaseKeepsTheDescriptorOpen) {
    TFileDescriptor Fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int Raw = Fd.Get();
    EXPECT_FALSE(Fd.Close());
    EXPECT_FALSE(Fd);
    EXPECT_FALSE(Fd.Close()) << "nothing left to close";
    EXPECT_FALSE(IsOpen(Raw));

    // Nothing may open a file between the first close and this one: the system hands out the
    // lowest free number, so Raw could name that file and the close would succeed.
    TFileDescriptor Stale(Raw); // already closed: the system refuses to close it again
    EXPECT_EQ(Stale.Close(), std::errc::bad_file_descriptor);

    TFileDescriptor Kept(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int Released = Kept.Release();
    EXPECT_FALSE(Kept);
    EXPECT_TRUE(IsOpen(Released));
    ::close(Released);
}

} // namespace
