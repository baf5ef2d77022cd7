#pragma once
// Real files in a private temporary directory, and running code as an unprivileged user.

#include <functional>
#include <string>
#include <string_view>

// A fresh directory under the system's temporary directory, removed with its contents. It is
// open to every user so that code run as "nobody" may work in it.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir &) = delete;
    TTempDir &operator=(const TTempDir &) = delete;

    const std::string &Path() const { return Path_; }
    std::string operator/(std::string_view Name) const { return Path_ + "/" + std::string(Name); }
    // The names in the directory, sorted.
    std::string Listing() const;

private:
    std::string Path_;
};

std::string ReadFileBytes(const std::string &Path);
void WriteFileBytes(const std::string &Path, std::string_view Bytes);

// The user and group "nobody" / "nogroup" on Debian.
constexpr unsigned NobodyId = 65534;

// Runs Body in a forked child, as "nobody" when AsNobody (a test run by another user than root
// already is unprivileged), and returns the child's exit code
// (Body's result), or 128 plus the signal that ended it.
int RunInChild(const std::function<int()> &Body, bool AsNobody);
