// The terminal driver owns the terminal it opens: a failure while it takes the terminal, after
// the open, closes it again (a caller that tries again, or goes on without a terminal, keeps no
// stray descriptor of it).

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tv/platform/terminal_driver.h"
#include "tv/platform/terminal_failure.h"

namespace {

// The lowest descriptor number not in use, which the next open takes.
int LowestFree() {
    const int Fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (Fd >= 0)
        ::close(Fd);
    return Fd;
}

bool IsOpen(int Fd) {
    return ::fcntl(Fd, F_GETFD) != -1;
}

TEST(TerminalDriver, AFailureAfterTheOpenClosesTheTerminal) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' runtime makes descriptors of its own (a pipe to probe memory for UBSan's
    // type checks): under the test's limit it reports a false fault and holds the number tested.
    GTEST_SKIP() << "needs every descriptor under its limit, which the sanitizers' runtime takes";
#endif
    int Master = -1;
    int Slave = -1;
    char SlaveName[PATH_MAX];
    ASSERT_EQ(::openpty(&Master, &Slave, SlaveName, nullptr, nullptr), 0);
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        ::close(Master);
        ::close(Slave);
        // A session of its own whose controlling terminal is the pseudo-terminal: /dev/tty.
        if (::setsid() < 0)
            ::_exit(10);
        const int Tty = ::open(SlaveName, O_RDWR);
        if (Tty < 0 || ::ioctl(Tty, TIOCSCTTY, 0) != 0)
            ::_exit(11);
        // Room for the terminal's descriptor and no more: the self-pipe of the signal guard,
        // made after the open, cannot be made.
        const int TtyFd = LowestFree();
        const rlimit Limit{static_cast<rlim_t>(TtyFd) + 1, static_cast<rlim_t>(TtyFd) + 1};
        if (TtyFd < 0 || ::setrlimit(RLIMIT_NOFILE, &Limit) != 0)
            ::_exit(12);
        try {
            const TTerminalDriver Driver;
            ::_exit(13); // the pipe was made after all: the test shows nothing
        } catch (const TTerminalFailure &) {
        }
        ::_exit(IsOpen(TtyFd) ? 1 : 0);
    }
    ::close(Slave);
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    ::close(Master);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0) << "1: the terminal's descriptor was left open";
}

} // namespace
