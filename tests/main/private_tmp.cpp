#include "main/private_tmp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "support/file_test_support.h"
#include "support/wait_until.h"

namespace {

namespace fs = std::filesystem;

// Runs tmux kill-server on the server of Socket, and waits for it.
void KillTmuxServer(const std::string &Socket) {
    const pid_t Pid = ::fork();
    if (Pid == 0) {
        ::execlp("tmux", "tmux", "-S", Socket.c_str(), "kill-server", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int Status = 0;
    while (Pid > 0 && ::waitpid(Pid, &Status, 0) < 0 && errno == EINTR) {
    }
}

// Ends the process group Group: SIGTERM, and SIGKILL to what is left after two seconds.
void EndProcessGroup(pid_t Group) {
    if (Group <= 1 || ::kill(-Group, SIGTERM) != 0)
        return;
    WaitUntil([Group] { return ::kill(-Group, 0) != 0; }, 2000, 10);
    ::kill(-Group, SIGKILL);
}

// The process groups noted in Path and the tmux servers whose sockets are there end (those of
// a test that could not end them), then Path goes.
void Sweep(const std::string &Path) {
    constexpr std::string_view GroupNote = "process-group-";
    std::vector<std::string> Sockets;
    std::error_code Error;
    for (fs::recursive_directory_iterator It(Path, Error), End; !Error && It != End;
         It.increment(Error)) {
        const std::string Name = It->path().filename().string();
        if (It->symlink_status(Error).type() == fs::file_type::socket)
            Sockets.push_back(It->path().string());
        else if (It.depth() == 0 && Name.starts_with(GroupNote))
            EndProcessGroup(static_cast<pid_t>(std::atol(Name.c_str() + GroupNote.size())));
    }
    for (const std::string &Socket : Sockets)
        KillTmuxServer(Socket);
    RemoveFolder(Path);
}

// A grandchild of this process, so that neither this process's group nor a kill of its
// descendants reaches it: it waits until the last writer of Pipe has gone, then sweeps Path.
void StartSweeper(const std::string &Path, int Pipe[2]) {
    const pid_t Child = ::fork();
    if (Child < 0)
        throw std::runtime_error("fork failed");
    if (Child == 0) {
        ::setsid();
        if (::fork() != 0)
            ::_exit(0);
        // No standard output or error of the test's, which ctest reads until every holder has
        // closed it, and no other file of the test's held open.
        ::close(Pipe[1]);
        const int Null = ::open("/dev/null", O_RDWR);
        for (int Fd = 0; Fd <= 2; ++Fd)
            ::dup2(Null, Fd);
        if (Pipe[0] != 3)
            ::dup2(Pipe[0], 3);
        ::close_range(4, ~0U, 0);
        char Byte = 0;
        while (::read(3, &Byte, 1) < 0 && errno == EINTR) {
        }
        Sweep(Path);
        ::_exit(0);
    }
    int Status = 0;
    while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

TPrivateTmp::TPrivateTmp() {
    std::string Template = TempFolder() + "/teshcfg-test-XXXXXX";
    if (::mkdtemp(Template.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + Template);
    Path_ = Template;
    // Other users may pass through to the folders a test opens to them ("nobody"), not list it.
    ::chmod(Path_.c_str(), 0711);
    int Pipe[2];
    if (::pipe2(Pipe, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    StartSweeper(Path_, Pipe);
    ::close(Pipe[0]);
    SweeperPipe = Pipe[1];
    ::setenv("TMPDIR", Path_.c_str(), 1);
    ::setenv("TMUX_TMPDIR", Path_.c_str(), 1);
}

TPrivateTmp::~TPrivateTmp() {
    RemoveFolder(Path_);
    ::close(SweeperPipe);
}
