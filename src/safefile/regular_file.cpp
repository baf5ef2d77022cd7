#include "safefile/regular_file.h"

#include <cerrno>
#include <unistd.h>

TFileDescriptor OpenRegularFile(int Dir, const std::string &Name, struct stat &Info, int &Error,
                                int Follow) {
    TFileDescriptor Fd(
        ::openat(Dir, Name.c_str(), O_RDONLY | Follow | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!Fd) {
        Error = errno;
        return Fd;
    }
    const bool Examined = ::fstat(Fd.Get(), &Info) == 0;
    if (!Examined || !S_ISREG(Info.st_mode)) {
        Error = !Examined ? errno : S_ISDIR(Info.st_mode) ? EISDIR : NotARegularFile;
        return {};
    }
    ::fcntl(Fd.Get(), F_SETFL, ::fcntl(Fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return Fd;
}

bool ReadFromStart(int Fd, std::string &Bytes, std::size_t Size) {
    Bytes.resize(Size);
    std::size_t Done = 0;
    while (Done < Size) {
        const std::size_t Wanted = Size - Done;
        const auto Got = ::pread(Fd, Bytes.data() + Done, Wanted, static_cast<off_t>(Done));
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0)
            return false;
        Done += static_cast<std::size_t>(Got);
        if (static_cast<std::size_t>(Got) < Wanted)
            break;
    }
    Bytes.resize(Done);
    return true;
}
