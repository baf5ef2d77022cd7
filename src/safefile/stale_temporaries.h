#pragma once
// The temporary files ".NAME.teshcfg-NNNNNN" that saves killed before left behind, removed by a
// later save of the same file. A folder is listed once for all the saves of one run, however
// many of its files they save: listing it for each would make a run over all the files of a
// folder cost the square of their number.

#include <map>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>

class TStaleTemporaries {
public:
    // Removes from the open directory Dir the regular files of the temporary names of the file
    // Name there that no process holds: a save holds its own locked while it writes (a
    // temporary file has its file's owner, so it may be another user's). The folder is listed
    // at the first call for it; a file a save killed later is left to the next run. Only to
    // be called while the directory's lock is held.
    void Remove(int Dir, const std::string &Name);

private:
    // The temporary names of every file in the folder Dir, as it was listed first.
    std::set<std::string> *Listed(int Dir);

    // By the folder's device and inode.
    std::map<std::pair<dev_t, ino_t>, std::set<std::string>> Folders;
};
