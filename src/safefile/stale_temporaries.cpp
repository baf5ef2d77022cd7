#include "safefile/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "posix/file_descriptor.h"
#include "safefile/temporary_file.h"

namespace {

// The temporary names of every file in the open directory Dir; what could be read of it when a
// read fails (the save goes on without the rest).
std::set<std::string> TemporaryNames(int Dir) {
    std::set<std::string> Found;
    if (::lseek(Dir, 0, SEEK_SET) != 0)
        return Found;
    alignas(dirent64) char Buffer[32768];
    for (;;) {
        const auto Got = ::getdents64(Dir, Buffer, sizeof Buffer);
        if (Got <= 0)
            return Found;
        for (long Offset = 0; Offset < Got;) {
            const auto *Entry = reinterpret_cast<const dirent64 *>(Buffer + Offset);
            Offset += Entry->d_reclen;
            if (IsTemporaryName(Entry->d_name))
                Found.emplace(Entry->d_name);
        }
    }
}

// Removes the temporary file Entry of Dir unless a process holds it (or it is no regular file).
void RemoveUnlessHeld(int Dir, const std::string &Entry) {
    struct stat Info {};
    if (::fstatat(Dir, Entry.c_str(), &Info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(Info.st_mode))
        return;
    const TFileDescriptor Fd(
        ::openat(Dir, Entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat Opened {};
    if (Fd && ::fstat(Fd.Get(), &Opened) == 0 && Opened.st_ino == Info.st_ino &&
        ::flock(Fd.Get(), LOCK_EX | LOCK_NB) == 0)
        (void)::unlinkat(Dir, Entry.c_str(), 0);
}

} // namespace

std::set<std::string> *TStaleTemporaries::Listed(int Dir) {
    struct stat Info {};
    if (::fstat(Dir, &Info) != 0)
        return nullptr;
    const auto Key = std::make_pair(Info.st_dev, Info.st_ino);
    auto Folder = Folders.find(Key);
    if (Folder == Folders.end())
        Folder = Folders.emplace(Key, TemporaryNames(Dir)).first;
    return &Folder->second;
}

void TStaleTemporaries::Remove(int Dir, const std::string &Name) {
    auto *Found = Listed(Dir);
    if (Found == nullptr)
        return;
    const auto Prefix = TemporaryPrefix(Name);
    for (auto Entry = Found->lower_bound(Prefix);
         Entry != Found->end() && Entry->starts_with(Prefix);) {
        if (IsTemporaryOf(*Entry, Prefix)) {
            RemoveUnlessHeld(Dir, *Entry);
            Entry = Found->erase(Entry);
        } else {
            ++Entry;
        }
    }
}
