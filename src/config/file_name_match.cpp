#include "config/file_name_match.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

struct TDirCloser {
    void operator()(DIR *Dir) const { ::closedir(Dir); }
};

bool SameIgnoringCase(std::string_view A, std::string_view B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I) {
        const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; };
        if (Lower(A[I]) != Lower(B[I]))
            return false;
    }
    return true;
}

} // namespace

std::string ResolveConfigFileName(std::string_view Typed) {
    std::string Name(Typed);
    struct stat Info {};
    if (::lstat(Name.c_str(), &Info) == 0 || errno != ENOENT)
        return Name;
    const auto Slash = Name.rfind('/');
    const std::string Dir = Slash == std::string::npos ? std::string() : Name.substr(0, Slash + 1);
    const std::string_view Base = std::string_view(Name).substr(Dir.size());
    if (Base.empty() || Base == "." || Base == "..")
        return Name;

    std::unique_ptr<DIR, TDirCloser> Listing(::opendir(Dir.empty() ? "." : Dir.c_str()));
    if (!Listing)
        return Name;
    std::string Match;
    int Matches = 0;
    while (const dirent *Entry = ::readdir(Listing.get())) {
        // A folder of that name is no configuration file to open instead.
        if (Entry->d_type != DT_DIR && SameIgnoringCase(Entry->d_name, Base)) {
            Match = Entry->d_name;
            ++Matches;
        }
    }
    return Matches == 1 ? Dir + Match : Name;
}
