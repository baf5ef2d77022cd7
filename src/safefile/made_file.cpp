/*
 * Records a made file's folder, name and identity, then later unlinks that name only if a fresh
 * status still matches.
 */
#include "safefile/made_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

bool RememberMadeFile(const TFileLocation &At, const TFileIdentity &Made, TMadeFile &File) {
    // Equal length is refused too, as the terminating null needs a byte; File then stays
    // untouched.
    if (At.Name().size() >= File.Name.size())
        return false;
    File.Dir = At.Dir();
    std::memcpy(File.Name.data(), At.Name().c_str(), At.Name().size() + 1);
    File.Device = Made.Device;
    File.Inode = Made.Inode;
    return true;
}

void RemoveIfStillEmpty(const TMadeFile &File) noexcept {
    struct stat Now {};
    // Dir is -1 until a file is remembered, so nothing is removed.
    if (File.Dir < 0 || ::fstatat(File.Dir, File.Name.data(), &Now, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISREG(Now.st_mode) && Now.st_size == 0 && Now.st_dev == File.Device &&
        Now.st_ino == File.Inode)
        (void)::unlinkat(File.Dir, File.Name.data(), 0);
}
