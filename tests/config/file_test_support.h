#pragma once
// Real files in a private temporary directory, and running code as an unprivileged user.
// Header only, so that every test program may use it.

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

// A fresh directory under the system's temporary directory, removed with its contents. It is
// open to every user so that code run as "nobody" may work in it.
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

// The user and group "nobody" / "nogroup" on Debian.
constexpr unsigned NobodyId = 65534;

// Runs Body in a forked child, as "nobody" when AsNobody (a test run by another user than root
// already is unprivileged), and returns the child's exit code
// (Body's result), or 128 plus the signal that ended it.
int RunInChild(const std::function<int()> &Body, bool AsNobody);

inline TTempDir::TTempDir() {
    const char *Base = std::getenv("TMPDIR");
    std::string Template = std::string(Base && *Base ? Base : "/tmp") + "/teshcfg-test-XXXXXX";
    if (!::mkdtemp(Template.data()))
        throw std::runtime_error("mkdtemp failed");
    Path_ = Template;
    ::chmod(Path_.c_str(), 0777);
}

inline TTempDir::~TTempDir() {
    const std::string Command =
        "chmod -R u+rwx '" + Path_ + "' 2>/dev/null; rm -rf '" + Path_ + "'";
    (void)!std::system(Command.c_str());
}

inline std::string TTempDir::Listing() const {
    return ListingOf(Path_);
}

inline std::string ListingOf(const std::string &Folder) {
    std::vector<std::string> Names;
    if (DIR *Dir = ::opendir(Folder.c_str())) {
        while (const dirent *Entry = ::readdir(Dir))
            if (std::string_view(Entry->d_name) != "." && std::string_view(Entry->d_name) != "..")
                Names.emplace_back(Entry->d_name);
        ::closedir(Dir);
    }
    std::sort(Names.begin(), Names.end());
    std::string Text;
    for (const auto &Name : Names)
        Text += (Text.empty() ? "" : " ") + Name;
    return Text;
}

inline std::string ReadFileBytes(const std::string &Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

inline void WriteFileBytes(const std::string &Path, std::string_view Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

inline std::string FileOf(const std::vector<std::string> &Lines, std::string_view Ending) {
    std::string Bytes;
    for (const auto &Line : Lines)
        (Bytes += Line) += Ending;
    return Bytes;
}

inline int RunInChild(const std::function<int()> &Body, bool AsNobody) {
    const pid_t Child = ::fork();
    if (Child == 0) {
        if (AsNobody && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0))
            ::_exit(120);
        ::_exit(Body());
    }
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}
