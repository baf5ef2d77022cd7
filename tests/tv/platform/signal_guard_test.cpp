// The terminal guard on a pseudo-terminal, in a child process: a signal sent to end the program
// gives the terminal back first (the leave sequence reaches the terminal) and ends it with
// 128 + the signal, or by the signal itself for one that dumps core; a signal that was ignored
// when the guard started stays ignored; a stop and its resume give it back and take it again.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/default_signals.h"
#include "tv/platform/signal_guard.h"

namespace {

struct TGuardCase {
    std::vector<int> IgnoredOnEntry; // each is also sent, and must change nothing
    int Sent;
    bool EndsBySignal; // rather than with the exit code 128 + the signal
};

std::string ReadAll(int Fd) {
    std::string Text;
    char Buffer[256];
    pollfd Poll{Fd, POLLIN, 0};
    while (::poll(&Poll, 1, 0) > 0 && (Poll.revents & POLLIN)) {
        const ssize_t Got = ::read(Fd, Buffer, sizeof Buffer);
        if (Got <= 0)
            break;
        Text.append(Buffer, static_cast<std::size_t>(Got));
    }
    return Text;
}

TEST(SignalGuard, EndingSignalsGiveTheTerminalBackAndIgnoredOnesStayIgnored) {
    const std::vector<TGuardCase> Cases = {
        {{SIGUSR1, SIGPIPE, SIGTERM, SIGALRM}, SIGUSR2, false},
        {{SIGXFSZ}, SIGRTMIN, false},
        {{}, SIGXFSZ, true},
        {{}, SIGXCPU, true},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE("signal " + std::to_string(Case.Sent));
        int Master = -1;
        int Slave = -1;
        ASSERT_EQ(::openpty(&Master, &Slave, nullptr, nullptr, nullptr), 0);
        const pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            const rlimit NoCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &NoCore);
            ResetSignalsForExec();
            for (const int Signal : Case.IgnoredOnEntry)
                std::signal(Signal, SIG_IGN);
            termios Saved{};
            ::tcgetattr(Slave, &Saved);
            termios Raw = Saved;
            ::cfmakeraw(&Raw);
            const TSignalGuard Guard(Slave, Saved, Raw, "<enter>", "<leave>");
            for (const int Signal : Case.IgnoredOnEntry)
                ::raise(Signal);
            ::raise(Case.Sent);
            ::_exit(0); // only when the signal changed nothing
        }
        ::close(Slave);
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        if (Case.EndsBySignal) {
            EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == Case.Sent) << Status;
        } else {
            EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 128 + Case.Sent) << Status;
        }
        EXPECT_EQ(ReadAll(Master), "<enter><leave>");
        ::close(Master);
    }
}

// A stop gives the terminal back and the resume takes it once more, whichever way it stopped:
// taking it twice would save the program's own modes over the user's (XTSAVE), and a stop that
// kept the terminal (SIGSTOP) must give it back before it takes it again.
TEST(SignalGuard, AResumedStopTakesTheTerminalAgainOnce) {
    struct TStopCase {
        const char *How;
        bool ByKey; // Ctrl-Z (Suspend) rather than SIGSTOP from outside
        const char *Sent;
    };
    for (const TStopCase &Case : {TStopCase{"Ctrl-Z", true, "<enter><leave><enter><leave>"},
                                  TStopCase{"SIGSTOP", false, "<enter><leave><enter><leave>"}}) {
        SCOPED_TRACE(Case.How);
        int Master = -1;
        int Slave = -1;
        ASSERT_EQ(::openpty(&Master, &Slave, nullptr, nullptr, nullptr), 0);
        int Go[2];
        ASSERT_EQ(::pipe(Go), 0);
        const pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            ::setpgid(0, 0); // a group of its own, which a stop may stop
            ResetSignalsForExec();
            termios Saved{};
            ::tcgetattr(Slave, &Saved);
            termios Raw = Saved;
            ::cfmakeraw(&Raw);
            {
                const TSignalGuard Guard(Slave, Saved, Raw, "<enter>", "<leave>");
                if (Case.ByKey) {
                    TSignalGuard::Suspend();
                } else {
                    ::raise(SIGSTOP);
                }
                char Byte = 0;
                (void)::read(Go[0], &Byte, 1); // until the parent has read what came so far
            }
            ::_exit(0);
        }
        ::close(Slave);
        ::close(Go[0]);
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, WUNTRACED), Child);
        ASSERT_TRUE(WIFSTOPPED(Status)) << Status;
        ::kill(Child, SIGCONT);
        ::usleep(200 * 1000);
        const std::string Resumed = ReadAll(Master);
        ASSERT_EQ(::write(Go[1], "g", 1), 1);
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
        EXPECT_EQ(Resumed + ReadAll(Master), Case.Sent);
        ::close(Go[1]);
        ::close(Master);
    }
}

} // namespace
