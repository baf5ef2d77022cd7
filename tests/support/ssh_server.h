#pragma once
// A private OpenSSH server on localhost for end-to-end tests: on a free port, with its own host
// key and a user key of its own, all in a folder of its own; it logs the current user in with
// that key alone and ends with its owner. Run as the current user (an ordinary user's sshd logs
// in only that user); as root, in a mount namespace of its own whose /run holds the folder
// that sshd's privilege separation needs, so that nothing of the machine's is touched.
//
//     TSshServer Server;
//     if (!Server.Started()) GTEST_SKIP() << Server.Failure();
//     TTmuxSession Pane(Server.SshCommand("-t") + " 'exec ./teshcfg DOOR.CFG'");
//
// The folder's paths hold no blank or quote (they are the test's temporary folders), so the
// command lines name them unquoted, as mosh's --ssh and Ansible's settings split them.

#include <memory>
#include <string>

#include "support/child_process.h"
#include "support/file_test_support.h"

class TSshServer {
public:
    TSshServer();
    TSshServer(const TSshServer &) = delete;
    TSshServer &operator=(const TSshServer &) = delete;

    bool Started() const { return Why.empty(); }
    // Why it did not start: a missing program (with its Debian package) or sshd's own words.
    const std::string &Failure() const { return Why; }

    // The ssh command line (for /bin/sh) that reaches this server with the user's key and
    // nothing of the user's own ssh settings, Options (such as -t) before the host; a remote
    // command follows it.
    std::string SshCommand(const std::string &Options = "") const;
    // The same without the host, for mosh's --ssh.
    std::string SshProgram() const;
    // The user and host to give ssh or mosh.
    std::string Destination() const;
    // Its parts, for a tool with settings of its own (Ansible's inventory): the port, the user,
    // the user's private key, and the options that keep the user's own ssh settings out and
    // know the server's host key.
    int ListeningPort() const { return Port; }
    const std::string &UserName() const { return User; }
    std::string KeyFile() const { return Dir / "user_key"; }
    std::string CommonOptions() const;

private:
    bool Start(int Port);

    TTempDir Dir;
    std::unique_ptr<TChildProcess> Daemon;
    int Port = 0;
    std::string User;
    std::string Why;
};

// sshd gives the terminal of a session (ssh -t, mosh) to the group tty. An ordinary user's sshd
// may do that only where the user is in that group or /dev/pts gives every new terminal that
// group itself (mounted with gid=5, as Debian mounts it); elsewhere it ends every session that
// asks for a terminal. Why it would, or empty.
std::string TerminalSessionRefused();
