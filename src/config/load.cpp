#include "config/load.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "posix/file_descriptor.h"
#include "posix/file_error.h"
#include "safefile/regular_file.h"

namespace {

// A name can be resolved again this often when a link appears at it meanwhile, or a file where
// none was.
constexpr int ResolveTries = 3;

TLoadResult Failure(TLoadStatus Status, std::error_code Error = {}) {
    TLoadResult Result;
    Result.Status = Status;
    Result.Error = Error;
    return Result;
}

// Reads the lines of an open file from Reader and closes the file. LookPastEnd: find out
// whether anything follows the fourteenth line (the loader itself never reads that far).
TLoadResult ReadLines(TLineReader &Reader, TFileDescriptor Fd, TDoorConfigFile &File,
                      bool LookPastEnd) {
    for (std::size_t I = 0; I < DoorConfigLineCount; ++I) {
        const auto MaxChars = I + 1 == DropFileLineNumber ? DropFileLineLength : 255;
        if (!Reader.ReadLine(MaxChars, File.Lines[I]))
            return Failure(TLoadStatus::ReadFailed, Reader.Error());
    }
    if (LookPastEnd) {
        File.MoreLines = !Reader.AtEnd();
    }
    if (Reader.Error())
        return Failure(TLoadStatus::ReadFailed, Reader.Error());
    if (const auto Error = Fd.Close())
        return Failure(TLoadStatus::CloseFailed, Error);
    return {};
}

// Remembers the open file's identity, then reads its lines. The bytes the identity keeps for
// the save's change check are those the lines are read from, read once: what loading shows and
// what a save compares with are always one content, even when another program rewrites the
// file meanwhile. A kept read that came up short of the file's size plus one is the whole file.
TLoadResult IdentifyAndRead(TFileDescriptor Fd, const struct stat &Info, const std::string &Target,
                            TDoorConfigFile &File, bool LookPastEnd) {
    TFileIdentity Identity;
    if (const auto Error = IdentityOf(Fd.Get(), Info, Target, Identity))
        return Failure(TLoadStatus::ReadFailed, Error);
    const bool Whole =
        Identity.BytesKept && Identity.Bytes.size() <= static_cast<std::size_t>(Info.st_size);
    TLineReader Reader(Fd.Get(), Identity.BytesKept ? Identity.Bytes : std::string_view(), Whole);
    auto Result = ReadLines(Reader, std::move(Fd), File, LookPastEnd);
    Result.Identity = std::move(Identity);
    return Result;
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
    return Error.message();
}

TLoadResult ReadDoorConfigFile(const TFileLocation &At, TDoorConfigFile &File) {
    struct stat Info {};
    TFileDescriptor Fd;
    if (const auto Error = OpenRegularFile(At.Dir(), At.Name(), Fd, Info)) {
        auto Result = Failure(TLoadStatus::CannotOpen, Error);
        Result.Identity = MissingFileAt(At.Target());
        return Result;
    }
    return IdentifyAndRead(std::move(Fd), Info, At.Target(), File, true);
}

namespace {

// Opens FileName for reading as Fd, following the links at its end into Target; a link is
// looked for only when the name is one (O_NOFOLLOW fails), so that a plain name costs no more.
std::error_code OpenFollowingLinks(std::string_view FileName, std::string &Target,
                                   TFileDescriptor &Fd, struct stat &Info) {
    Target = FileName;
    std::error_code Error;
    for (int Try = 0; Try < ResolveTries; ++Try) {
        Error = OpenRegularFile(AT_FDCWD, Target, Fd, Info);
        if (Error != std::errc::too_many_symbolic_link_levels)
            return Error;
        // A link (or one that appeared since it was followed): where it leads now.
        if (const auto LinkError = FollowLinks(std::string(FileName), Target))
            return LinkError;
        if (Target == FileName) // a link the system follows to a file of no name
            return OpenRegularFile(AT_FDCWD, Target, Fd, Info, 0);
    }
    return Error;
}

} // namespace

TLoadResult ReadDoorConfigFile(std::string_view FileName, TDoorConfigFile &File) {
    std::string Target;
    struct stat Info {};
    TFileDescriptor Fd;
    if (const auto Error = OpenFollowingLinks(FileName, Target, Fd, Info))
        return Failure(TLoadStatus::CannotOpen, Error);
    return IdentifyAndRead(std::move(Fd), Info, Target, File, true);
}

TLoadResult LoadDoorConfig(std::string_view FileName, TDoorConfig &Config, TDoorConfigFile *Read) {
    Config = TDoorConfig{};
    auto Error = SystemError(EEXIST);
    for (int Try = 0; Try < ResolveTries; ++Try) {
        std::string Target;
        struct stat Info {};
        TFileDescriptor Fd;
        Error = OpenFollowingLinks(FileName, Target, Fd, Info);
        if (!Error) {
            TDoorConfigFile File;
            auto Result = IdentifyAndRead(std::move(Fd), Info, Target, File, Read != nullptr);
            if (Result.Loaded())
                Config = NormaliseDoorConfig(File.Lines);
            if (Read != nullptr)
                *Read = std::move(File);
            return Result;
        }
        if (Error != std::errc::no_such_file_or_directory)
            return Failure(TLoadStatus::CannotOpenOrCreate, Error);
        // Only a file that does not exist is created (O_EXCL: never through a link planted
        // meanwhile, and nothing existing is ever emptied).
        TFileDescriptor Created(
            ::open(Target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        if (!Created && errno == EEXIST) {
            Error = LastError();
            continue; // made meanwhile by another: read that one
        }
        if (!Created)
            return Failure(TLoadStatus::CannotOpenOrCreate, LastError());
        auto Result = Failure(TLoadStatus::CreatedEmpty);
        if (::fstat(Created.Get(), &Info) != 0)
            return Failure(TLoadStatus::ReadFailed, LastError());
        if (const auto ReadError = IdentityOf(Created.Get(), Info, Target, Result.Identity))
            return Failure(TLoadStatus::ReadFailed, ReadError);
        if (const auto CloseError = Created.Close())
            return Failure(TLoadStatus::CloseFailed, CloseError);
        return Result;
    }
    return Failure(TLoadStatus::CannotOpenOrCreate, Error);
}
