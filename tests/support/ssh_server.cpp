/*
 * Sets up and starts an sshd that one test owns, and builds the command lines that reach it. The
 * constructor checks the programs, finds the user's name and makes the keys, then lets Start write
 * the configuration and launch the daemon on a port just found free. Why carries the outcome
 * through all of this: each step that fails leaves its reason there, and an empty Why means that
 * the server runs. The command line methods read Port, User and the files in Dir, so their results
 * are of use only after a successful start.
 */
#include "support/ssh_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/wait_until.h"

namespace {

// Wraps Text for /bin/sh without escaping anything, so Text must hold no single quote itself.
std::string Quoted(const std::string &Text) {
    return "'" + Text + "'";
}

// A port of 127.0.0.1 that no one listens on now (the kernel's choice).
int FreePort() {
    const int Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Size = sizeof Address;
    int Port = 0;
    // Address still has port 0, which lets bind pick a port; getsockname then reads the choice
    // back. If any call fails, the result stays 0.
    if (Socket >= 0 && ::bind(Socket, reinterpret_cast<sockaddr *>(&Address), Size) == 0 &&
        ::getsockname(Socket, reinterpret_cast<sockaddr *>(&Address), &Size) == 0)
        Port = ntohs(Address.sin_port);
    // Closing the socket frees the port for sshd. Another process may take it in between, which is
    // why the constructor makes more than one attempt.
    if (Socket >= 0)
        ::close(Socket);
    return Port;
}

// Makes one connection attempt and drops it at once; Start polls with it to learn when sshd
// listens.
bool Accepts(int Port) {
    const int Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Address.sin_port = htons(static_cast<uint16_t>(Port));
    const bool Connected = Socket >= 0 && ::connect(Socket, reinterpret_cast<sockaddr *>(&Address),
                                                    sizeof Address) == 0;
    if (Socket >= 0)
        ::close(Socket);
    return Connected;
}

// Gives the wait status from std::system, not a plain exit code; callers compare it with 0 alone.
int Shell(const std::string &Command) {
    return std::system(Command.c_str());
}

} // namespace

TSshServer::TSshServer() {
    for (const auto &[Program, Package] :
         {std::pair<std::string, std::string>{"/usr/sbin/sshd", "openssh-server"},
          {"ssh", "openssh-client"},
          {"ssh-keygen", "openssh-client"}})
        if (!FindProgram(Program)) {
            Why = Program + " is not installed (Debian package " + Package + ")";
            return;
        }
    // sshd's AllowUsers and the ssh destination both need the name, so a user id without a
    // password entry ends the setup here.
    if (const passwd *Entry = ::getpwuid(::geteuid()))
        User = Entry->pw_name;
    if (User.empty()) {
        Why = "the current user has no name in the password database";
        return;
    }
    // Each round leaves a pair of files, such as user_key and user_key.pub; the public halves go
    // into authorized_keys and known_hosts.
    for (const char *Key : {"host_key", "user_key"})
        if (Shell("ssh-keygen -q -t ed25519 -N '' -C teshcfg-test -f " + Quoted(Dir / Key)) != 0) {
            Why = "ssh-keygen could not make a key";
            return;
        }
    WriteFileBytes(Dir / "authorized_keys", ReadFileBytes(Dir / "user_key.pub"));
    // A port taken between the look and sshd's bind is tried again with another.
    for (int Attempt = 0; Attempt < 3; ++Attempt)
        if (Start(FreePort()))
            return;
}

bool TSshServer::Start(int NewPort) {
    Port = NewPort;
    // Started() goes by an empty Why, so the text of an earlier failed attempt has to go before
    // this one can count as a success.
    Why.clear();
    // Keys only, no PAM (which an ordinary user's sshd cannot use), the test's files only; the
    // client's locale taken over, as Debian's ssh and sshd are set up to.
    WriteFileBytes(Dir / "sshd_config", "ListenAddress 127.0.0.1:" + std::to_string(Port) +
                                            "\n"
                                            "HostKey " +
                                            Dir / "host_key" +
                                            "\n"
                                            "PidFile none\n"
                                            "AuthorizedKeysFile " +
                                            Dir / "authorized_keys" +
                                            "\n"
                                            "AuthenticationMethods publickey\n"
                                            "PasswordAuthentication no\n"
                                            "KbdInteractiveAuthentication no\n"
                                            "PermitRootLogin prohibit-password\n"
                                            "UsePAM no\n"
                                            "StrictModes no\n"
                                            "PrintMotd no\n"
                                            "PrintLastLog no\n"
                                            "AcceptEnv LANG LC_*\n"
                                            "Subsystem sftp internal-sftp\n"
                                            "AllowUsers " +
                                            User + "\n");
    WriteFileBytes(Dir / "known_hosts", "[127.0.0.1]:" + std::to_string(Port) + " " +
                                            ReadFileBytes(Dir / "host_key.pub"));
    const std::string Sshd = "/usr/sbin/sshd -D -e -f " + Quoted(Dir / "sshd_config") + " -E " +
                             Quoted(Dir / "sshd.log");
    // With exec the shell is replaced by sshd, and -D keeps sshd in the foreground, so Daemon
    // holds the server process itself and Running() tells about sshd, not about a shell around it.
    std::vector<std::string> Command = {"/bin/sh", "-c", "exec " + Sshd};
    if (::geteuid() == 0)
        // sshd as root needs /run/sshd, the empty folder of its privilege separation.
        Command = {
            "unshare",
            "--mount",
            "--propagation",
            "private",
            "/bin/sh",
            "-c",
            "mount -t tmpfs -o mode=0755 teshcfg-sshd /run && mkdir -m 0755 /run/sshd && exec " +
                Sshd};
    Daemon = std::make_unique<TChildProcess>(Command, EnvironmentWith({}));
    bool Up = false;
    WaitUntil(
        [&] {
            // A daemon that has already ended will not listen any more, so the wait stops then
            // instead of using up its ten seconds.
            Up = Accepts(Port);
            return Up || !Daemon->Running();
        },
        10000);
    if (Up)
        return true;
    const std::string Log = ReadFileBytes(Dir / "sshd.log");
    Why = "sshd did not start: " + (Log.empty() ? std::string("it wrote nothing") : Log);
    Daemon.reset();
    return false;
}

// With BatchMode ssh fails instead of asking a question that no one would answer, and
// IdentitiesOnly stops it from offering other keys held by an agent.
std::string TSshServer::CommonOptions() const {
    return "-F /dev/null -o BatchMode=yes -o IdentitiesOnly=yes -o UserKnownHostsFile=" +
           Dir / "known_hosts" +
           " -o GlobalKnownHostsFile=/dev/null -o StrictHostKeyChecking=yes -o LogLevel=ERROR"
           " -o SendEnv=LANG -o SendEnv=LC_*";
}

std::string TSshServer::SshProgram() const {
    return "ssh " + CommonOptions() + " -o IdentityFile=" + KeyFile() + " -p " +
           std::to_string(Port);
}

std::string TSshServer::Destination() const {
    return User + "@127.0.0.1";
}

std::string TSshServer::SshCommand(const std::string &Options) const {
    return SshProgram() + (Options.empty() ? "" : " " + Options) + " " + Destination();
}

// Finds out by trying: it opens a new pseudo-terminal and makes the same change of group that sshd
// would make. Root, a system without a group tty and a failure to open a terminal all give the
// empty answer.
std::string TerminalSessionRefused() {
    const group *Tty = ::getgrnam("tty");
    if (::geteuid() == 0 || Tty == nullptr)
        return {};
    const int Master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0)
        return {};
    std::string Why;
    const char *Name = ::unlockpt(Master) == 0 ? ::ptsname(Master) : nullptr;
    // The owner stays the same, so only the group is at stake; the kernel lets an owner set a
    // group that the user belongs to or that the file already has.
    if (Name != nullptr && ::chown(Name, ::geteuid(), Tty->gr_gid) != 0)
        Why = "an ordinary user's sshd cannot give its terminal to the group tty here (/dev/pts "
              "is not mounted with gid=5, and the user is not in the group): needs root";
    ::close(Master);
    return Why;
}
