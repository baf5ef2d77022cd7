// While signals are held back for a save, a write past the file size limit fails with EFBIG and
// never ends the process, now or later, whatever the caller's disposition and mask of SIGXFSZ;
// the caller's disposition comes back afterwards.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "safefile/deferred_signals.h"
#include "support/file_test_support.h"

namespace {

void Counted(int) {}

enum class TCaller { Default, Blocked, Handled };

// In a child: the caller's SIGXFSZ as given, a size limit of 100 bytes, then 200 bytes written
// inside the held-back stretch. 0 when the writes stopped at the limit with EFBIG, nothing
// waits afterwards and the caller's disposition is back; the process ends by SIGXFSZ when it
// was only held back.
int WritePastTheLimit(const std::string &Path, TCaller Caller) {
    return RunInChild(
        [&] {
            std::signal(SIGXFSZ, Caller == TCaller::Handled ? Counted : SIG_DFL);
            sigset_t FileSize;
            sigemptyset(&FileSize);
            sigaddset(&FileSize, SIGXFSZ);
            ::sigprocmask(Caller == TCaller::Blocked ? SIG_BLOCK : SIG_UNBLOCK, &FileSize, nullptr);
            const rlimit Limit{100, 100};
            const int Fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (Fd < 0 || ::setrlimit(RLIMIT_FSIZE, &Limit) != 0)
                return 2;
            const std::string Bytes(200, 'x');
            ssize_t First = 0;
            ssize_t Second = 0;
            int Error = 0;
            {
                const TDeferredSignals Hold;
                First = ::write(Fd, Bytes.data(), Bytes.size());
                Second = ::write(Fd, Bytes.data(), Bytes.size());
                Error = errno;
            }
            sigset_t Pending;
            ::sigpending(&Pending);
            const bool Waits = sigismember(&Pending, SIGXFSZ);
            ::sigprocmask(SIG_UNBLOCK, &FileSize, nullptr); // the caller lets it through later
            struct sigaction Now {};
            ::sigaction(SIGXFSZ, nullptr, &Now);
            const auto Expected = Caller == TCaller::Handled ? Counted : SIG_DFL;
            return First == 100 && Second == -1 && Error == EFBIG && !Waits &&
                           Now.sa_handler == Expected
                       ? 0
                       : 1;
        },
        false);
}

TEST(DeferredSignals, AWritePastTheFileSizeLimitFailsAndNeverEndsTheProcess) {
    TTempDir Dir;
    for (const auto Caller : {TCaller::Default, TCaller::Blocked, TCaller::Handled}) {
        SCOPED_TRACE(static_cast<int>(Caller));
        EXPECT_EQ(WritePastTheLimit(Dir / "big", Caller), 0);
    }
}

} // namespace
