#include "config/load.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "config/file_descriptor.h"

namespace {

TLoadResult Failure(TLoadStatus Status, int Error) {
    return {Status, Error};
}

// Opens the file for reading; a FIFO or device would block the open, so it is made without
// waiting and then set back to blocking reads. Only a regular file is read: a FIFO may never
// send its end, and a device such as /dev/zero never ends at all.
TFileDescriptor OpenForReading(const std::string &Name, int &Error) {
    TFileDescriptor Fd(::open(Name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!Fd) {
        Error = errno;
        return Fd;
    }
    struct stat Info {};
    const bool Examined = ::fstat(Fd.Get(), &Info) == 0;
    if (!Examined || !S_ISREG(Info.st_mode)) {
        Error = !Examined ? errno : S_ISDIR(Info.st_mode) ? EISDIR : NotARegularFile;
        return {};
    }
    ::fcntl(Fd.Get(), F_SETFL, ::fcntl(Fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return Fd;
}

// Reads the lines from an open file and closes it. LookPastEnd: find out whether anything
// follows the fourteenth line (the loader itself never reads that far).
TLoadResult ReadLines(TFileDescriptor Fd, TDoorConfigFile &File, bool LookPastEnd) {
    TLineReader Reader(Fd.Get());
    for (std::size_t I = 0; I < DoorConfigLineCount; ++I) {
        const auto MaxChars = I + 1 == DropFileLineNumber ? DropFileLineLength : 255;
        if (!Reader.ReadLine(MaxChars, File.Lines[I]))
            return Failure(TLoadStatus::ReadFailed, Reader.Error());
    }
    if (LookPastEnd) {
        File.MoreLines = !Reader.AtEnd();
    }
    if (Reader.Error() != 0)
        return Failure(TLoadStatus::ReadFailed, Reader.Error());
    if (const int Error = Fd.Close(); Error != 0)
        return Failure(TLoadStatus::CloseFailed, Error);
    return {};
}

} // namespace

std::string_view TLoadResult::Operation() const {
    switch (Status) {
    case TLoadStatus::CannotOpenOrCreate:
        return "open or create";
    case TLoadStatus::CannotOpen:
        return "open";
    case TLoadStatus::ReadFailed:
        return "read";
    case TLoadStatus::CloseFailed:
        return "close";
    default:
        return "load";
    }
}

std::string TLoadResult::Reason() const {
    if (Error == NotARegularFile)
        return "Not a regular file";
    return std::strerror(Error);
}

TLoadResult ReadDoorConfigFile(std::string_view FileName, TDoorConfigFile &File) {
    int Error = 0;
    auto Fd = OpenForReading(std::string(FileName), Error);
    if (!Fd)
        return Failure(TLoadStatus::CannotOpen, Error);
    return ReadLines(std::move(Fd), File, true);
}

TLoadResult LoadDoorConfig(std::string_view FileName, TDoorConfig &Config) {
    Config = TDoorConfig{};
    const std::string Name(FileName);
    int Error = 0;
    auto Fd = OpenForReading(Name, Error);
    if (!Fd) {
        // Only a file that does not exist is created; O_TRUNC is left out so that nothing
        // existing is ever emptied.
        if (Error != ENOENT)
            return Failure(TLoadStatus::CannotOpenOrCreate, Error);
        TFileDescriptor Created(
            ::open(Name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
        if (!Created)
            return Failure(TLoadStatus::CannotOpenOrCreate, errno);
        if (const int CloseError = Created.Close(); CloseError != 0)
            return Failure(TLoadStatus::CloseFailed, CloseError);
        return {TLoadStatus::CreatedEmpty, 0};
    }
    TDoorConfigFile File;
    const auto Result = ReadLines(std::move(Fd), File, false);
    if (Result.Loaded())
        Config = NormaliseDoorConfig(File.Lines);
    return Result;
}
