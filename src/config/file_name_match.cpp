#include "config/file_name_match.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "config/shown_name.h"
#include "config/text_helpers.h"
#include "safefile/directory_of.h"

namespace {

struct TDirCloser {
    void operator()(DIR *Dir) const { ::closedir(Dir); }
};

// The entries of Typed's directory that match its last part case-blind, each after the typed
// directory; empty when a file (or link) called Typed exists.
std::vector<std::string> Matches(std::string_view Typed) {
    std::string Name(Typed);
    struct stat Info {};
    if (::lstat(Name.c_str(), &Info) == 0 || errno != ENOENT)
        return {};
    const std::string Dir = DirectoryOf(Name);
    const std::string_view Base = std::string_view(Name).substr(Dir.size());
    if (Base.empty() || Base == "." || Base == "..")
        return {};

    std::unique_ptr<DIR, TDirCloser> Listing(::opendir(Dir.empty() ? "." : Dir.c_str()));
    if (!Listing)
        return {};
    std::vector<std::string> Found;
    while (const dirent *Entry = ::readdir(Listing.get()))
        // A folder of that name is no configuration file to open instead.
        if (Entry->d_type != DT_DIR && SameIgnoringCase(Entry->d_name, Base))
            Found.push_back(Dir + Entry->d_name);
    std::sort(Found.begin(), Found.end());
    return Found;
}

} // namespace

std::string ResolveConfigFileName(std::string_view Typed) {
    const auto Found = Matches(Typed);
    return Found.size() == 1 ? Found.front() : std::string(Typed);
}

std::optional<std::string> AmbiguousNameMessage(std::string_view Typed) {
    const auto Candidates = Matches(Typed);
    if (Candidates.size() < 2)
        return std::nullopt;
    std::string List;
    for (const auto &Candidate : Candidates)
        List += (List.empty() ? "" : ", ") + ShownName(Candidate);
    return "teshcfg: " + ShownName(Typed) +
           " is ambiguous: no file has that name, and these differ from it only in letter case: " +
           List;
}
