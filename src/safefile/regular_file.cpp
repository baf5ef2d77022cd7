/*
 * Opens a name as a regular file and moves bytes through the descriptor at explicit offsets, so
 * reads and writes neither use nor move the file position.
 */
#include "safefile/regular_file.h"

#include <cerrno>
#include <unistd.h>

std::error_code OpenRegularFile(int Dir, const std::string &Name, TFileDescriptor &Fd,
                                struct stat &Info, int Follow) {
    Fd = TFileDescriptor(
        ::openat(Dir, Name.c_str(), O_RDONLY | Follow | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!Fd)
        return LastError();
    if (::fstat(Fd.Get(), &Info) != 0) {
        // Taken before Fd is emptied, since closing may change errno.
        const auto Error = LastError();
        Fd = {};
        return Error;
    }
    // Judged from the open descriptor, so a file renamed over the name meanwhile cannot differ
    // from the one examined.
    if (!S_ISREG(Info.st_mode)) {
        Fd = {};
        return S_ISDIR(Info.st_mode) ? SystemError(EISDIR)
                                     : make_error_code(TFileError::NotARegularFile);
    }
    ::fcntl(Fd.Get(), F_SETFL, ::fcntl(Fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return {};
}

std::error_code ReadFromStart(int Fd, std::string &Bytes, std::size_t Size) {
    Bytes.resize(Size);
    std::size_t Done = 0;
    while (Done < Size) {
        const std::size_t Wanted = Size - Done;
        const auto Got = ::pread(Fd, Bytes.data() + Done, Wanted, static_cast<off_t>(Done));
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0)
            return LastError();
        Done += static_cast<std::size_t>(Got);
        // With Size 100 and a file of 60 bytes, Got is 60: the loop ends and Bytes is cut to 60,
        // which tells the caller.
        if (static_cast<std::size_t>(Got) < Wanted)
            break;
    }
    Bytes.resize(Done);
    return {};
}

std::error_code WriteAll(int Fd, std::string_view Bytes, off_t Offset) {
    while (!Bytes.empty()) {
        const auto Written = ::pwrite(Fd, Bytes.data(), Bytes.size(), Offset);
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written < 0)
            return LastError();
        // No progress was made, so trying again could loop forever.
        if (Written == 0)
            return SystemError(ENOSPC);
        Bytes.remove_prefix(static_cast<std::size_t>(Written));
        Offset += Written;
    }
    return {};
}
