/*
 * Starts an Xvfb process for one test and learns its display number through a pipe. The
 * constructor passes the pipe's write end to the child, closes its own copy, then blocks until a
 * whole line arrives, the pipe ends or the time runs out. A failure leaves its reason in Why and
 * Name empty; success sets Name and leaves Why empty, which is what Started() tests.
 */
#include "e2e/x11/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/file_test_support.h"

namespace {

constexpr int StartTimeoutMs = 10000;

// Reads the display number Xvfb writes to the pipe once it accepts clients.
std::string ReadDisplayNumber(int Fd) {
    std::string Text;
    const auto Deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(StartTimeoutMs);
    // One read may bring only part of the line, so the pieces are joined until the newline, all
    // against one deadline.
    while (Text.find('\n') == std::string::npos) {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
            Deadline - std::chrono::steady_clock::now());
        pollfd Poll{Fd, POLLIN, 0};
        if (Left.count() <= 0 || ::poll(&Poll, 1, static_cast<int>(Left.count())) <= 0)
            return {};
        char Buffer[32];
        const ssize_t Got = ::read(Fd, Buffer, sizeof Buffer);
        if (Got <= 0)
            return {};
        Text.append(Buffer, static_cast<size_t>(Got));
    }
    return Text.substr(0, Text.find('\n'));
}

// The software renderer keeps a shader cache under XDG_CACHE_HOME, or else in the user's home:
// the test's private folder (TMPDIR) holds it instead.
std::string CacheFolder() {
    return TempFolder() + "/xvfb-cache";
}

} // namespace

TXServer::TXServer() {
    if (!FindProgram("Xvfb")) {
        Why = "Xvfb is not installed (Debian package xvfb)";
        return;
    }
    int Pipe[2];
    if (::pipe2(Pipe, O_CLOEXEC) != 0) {
        Why = "no pipe for Xvfb's display number";
        return;
    }
    Server = std::make_unique<TChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(Pipe[1]), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp", "-noreset"},
        EnvironmentWith({"XDG_CACHE_HOME=" + CacheFolder()}), Pipe[1]);
    ::close(Pipe[1]);
    // With the parent's write end still open, an Xvfb that dies early would give no end of file
    // here, and the wait would last the full ten seconds.
    const std::string Number = ReadDisplayNumber(Pipe[0]);
    ::close(Pipe[0]);
    if (Number.empty()) {
        Why = "Xvfb did not start within " + std::to_string(StartTimeoutMs / 1000) + " seconds";
        Server.reset();
        return;
    }
    Name = ":" + Number;
}
