#pragma once
// Real files in a private temporary directory, and running code as an unprivileged user. The
// system headers below are those the tests that include this one have always had from it.

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The folder of temporary files: $TMPDIR, or /tmp where it is unset or empty. A test program
// sets it to its private folder (tests/main/private_tmp.h).
std::string TempFolder();

// A fresh directory under $TMPDIR (or /tmp), removed with its contents, even those a test
// closed to their owner. It is open to every user so that code run as "nobody" may work in it.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir &) = delete;
    TTempDir &operator=(const TTempDir &) = delete;

    const std::string &Path() const { return Path_; }
    std::string operator/(std::string_view Name) const {
        std::string Path = Path_;
        Path += '/';
        Path += Name;
        return Path;
    }
    // The names in the directory, sorted.
    std::string Listing() const;

private:
    std::string Path_;
};

// Removes Folder with its contents, those closed to their owner too (never through a symbolic
// link); what cannot go stays, as there is no one to tell.
void RemoveFolder(const std::string &Folder);

// The names in the directory Folder, sorted, separated by blanks.
std::string ListingOf(const std::string &Folder);
std::string ReadFileBytes(const std::string &Path);
void WriteFileBytes(const std::string &Path, std::string_view Bytes);
// A file of the given lines, each ended by Ending.
std::string FileOf(const std::vector<std::string> &Lines, std::string_view Ending = "\r\n");
// The lines of Text, without their ends; a last line without one counts, an empty one does not.
std::vector<std::string> LinesOf(const std::string &Text);

// The user and group "nobody" / "nogroup" on Debian.
constexpr unsigned NobodyId = 65534;

// Whether the test runs as root. Only root may give a file to another user or become "nobody":
// a test that needs another user's file skips without it, with its reason:
//     if (!RunsAsRoot())
//         GTEST_SKIP() << "needs root to give the folder to nobody";
// A test that only needs an unprivileged user runs as the user who runs it, who is one.
inline bool RunsAsRoot() {
    return ::geteuid() == 0;
}

// Gives Path to "nobody" as root; a user's own file stays the user's, who is unprivileged
// already. False when chown fails.
inline bool GiveToNobody(const std::string &Path) {
    return !RunsAsRoot() || ::chown(Path.c_str(), NobodyId, NobodyId) == 0;
}

// The start of a shell command line that runs the rest as "nobody" as root, empty otherwise.
inline std::string AsNobodyPrefix() {
    return RunsAsRoot() ? "setpriv --reuid=nobody --regid=nogroup --clear-groups" : "";
}

// Runs Body in a forked child, as "nobody" when AsNobody (a test run by another user than root
// already is unprivileged), and returns the child's exit code
// (Body's result), or 128 plus the signal that ended it.
int RunInChild(const std::function<int()> &Body, bool AsNobody);

// What CommandLine (run by /bin/sh) writes to its standard output; its standard error too when
// the command line says 2>&1.
std::string ShellOutput(const std::string &CommandLine);
