/*
 * Helpers for tests that work on real files: temporary folders, whole-file reads and writes,
 * sorted listings, and code or commands run in another process. TTempDir creates its folder with
 * mkdtemp and leaves the removal to RemoveFolder, which first opens the directories to their owner
 * and then deletes the tree. Filesystem errors go into error codes that are not reported, so
 * cleaning up and listing carry on quietly.
 */
#include "support/file_test_support.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Gives the owner every right on Dir and the directories below it (never through a symbolic
// link), so that a folder a test made unreadable or unwritable can be emptied.
void OpenToOwner(const fs::path &Dir) {
    std::error_code Error;
    // Comes before the iterator, since a directory closed to its owner could not be listed; "add"
    // leaves the other permission bits alone.
    fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add, Error);
    for (fs::directory_iterator It(Dir, Error), End; !Error && It != End; It.increment(Error)) {
        // symlink_status looks at the entry itself: a link to a directory counts as a link and is
        // not entered.
        if (It->symlink_status(Error).type() == fs::file_type::directory)
            OpenToOwner(It->path());
    }
}

} // namespace

std::string TempFolder() {
    const char *Base = std::getenv("TMPDIR");
    return Base != nullptr && *Base != '\0' ? Base : "/tmp";
}

TTempDir::TTempDir() {
    // mkdtemp writes the unique name over the six X in place, so the string has to be modifiable.
    std::string Template = TempFolder() + "/teshcfg-test-XXXXXX";
    if (!::mkdtemp(Template.data()))
        throw std::runtime_error("mkdtemp failed");
    Path_ = Template;
    // mkdtemp creates the folder with mode 0700, which would shut out "nobody".
    std::error_code Error;
    fs::permissions(Path_, fs::perms::all, Error);
}

TTempDir::~TTempDir() {
    RemoveFolder(Path_);
}

void RemoveFolder(const std::string &Folder) {
    OpenToOwner(Folder);
    std::error_code Error;
    fs::remove_all(Folder, Error);
}

std::string TTempDir::Listing() const {
    return ListingOf(Path_);
}

std::string ListingOf(const std::string &Folder) {
    std::vector<std::string> Names;
    std::error_code Error;
    // A folder that is missing or cannot be read gives an empty listing.
    for (fs::directory_iterator It(Folder, Error), End; !Error && It != End; It.increment(Error))
        Names.push_back(It->path().filename().string());
    std::sort(Names.begin(), Names.end());
    std::string Text;
    for (const auto &Name : Names)
        Text += (Text.empty() ? "" : " ") + Name;
    return Text;
}

std::string ReadFileBytes(const std::string &Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Bytes;
    // A missing file and an empty one both come back as an empty string.
    Bytes << In.rdbuf();
    return Bytes.str();
}

void WriteFileBytes(const std::string &Path, std::string_view Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

std::string FileOf(const std::vector<std::string> &Lines, std::string_view Ending) {
    std::string Bytes;
    for (const auto &Line : Lines)
        (Bytes += Line) += Ending;
    return Bytes;
}

std::vector<std::string> LinesOf(const std::string &Text) {
    std::vector<std::string> Lines;
    std::istringstream In(Text);
    // Only the line feed is taken off: "A\r\nB" gives "A\r" and "B".
    for (std::string Line; std::getline(In, Line);)
        Lines.push_back(Line);
    return Lines;
}

int RunInChild(const std::function<int()> &Body, bool AsNobody) {
    const pid_t Child = ::fork();
    if (Child == 0) {
        // Groups and group id go first, while the process is still root; after setuid it could no
        // longer change them. Exit code 120 tells that the switch failed.
        if (AsNobody && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0))
            ::_exit(120);
        ::_exit(Body());
    }
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    // Only the low eight bits of Body's result survive, so 256 arrives as 0.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

std::string ShellOutput(const std::string &CommandLine) {
    std::string Output;
    if (std::FILE *Pipe = ::popen(CommandLine.c_str(), "r")) {
        char Buffer[4096];
        // fread returns 0 at the end of the output, and appending by count keeps null bytes.
        while (const auto Got = std::fread(Buffer, 1, sizeof Buffer, Pipe))
            Output.append(Buffer, Got);
        ::pclose(Pipe);
    }
    return Output;
}
