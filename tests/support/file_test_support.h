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

// Runs Body in a forked child, as "nobody" when AsNobody (a test run by another user than root
// already is unprivileged), and returns the child's exit code
// (Body's result), or 128 plus the signal that ended it.
int RunInChild(const std::function<int()> &Body, bool AsNobody);
