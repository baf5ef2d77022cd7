#include "config/file_name_match.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

#include "config/directory_of.h"
#include "config/text_helpers.h"

namespace {

struct TDirCloser {
    void operator()(DIR *Dir) const { ::closedir(Dir); }
};

} // namespace

std::string ResolveConfigFileName(std::string_view Typed) {
    std::string Name(Typed);
    struct stat Info {};
    if (::lstat(Name.c_str(), &Info) == 0 || errno != ENOENT)
        return Name;
    const std::string Dir = DirectoryOf(Name);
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
