/*
 * Writes a file's replacement under a passing name and moves it into place by rename or link
 * within one directory. A caller runs Create, writes through the descriptor, then GiveName, Close,
 * and either Replace or LinkAsNew. TemporaryName is the state that ties these together: while it
 * is set, Discard, and with it the destructor, unlinks that name, so each step that puts the file
 * in place also clears it. The free functions build and recognise the names from the same prefix,
 * infix and digit limit.
 */
#include "safefile/temporary_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "posix/file_error.h"

namespace {

constexpr int TemporaryNameTries = 100;
constexpr std::string_view Infix = ".teshcfg-";
constexpr std::size_t Digits = 6;
// "." + the target's name + ".teshcfg-" + six digits: the target's name is shortened so that
// the whole fits the 255 bytes a name may have, whatever the target's length.
constexpr std::size_t MaxBaseLength = 255 - 1 - Infix.size() - Digits;

std::string RandomName(const std::string &Name) {
    static std::minstd_rand Random{std::random_device{}()};
    char Number[Digits + 1];
    // The remainder stays within 0 to 999999, so 42 becomes "000042" and the six digits with their
    // terminator just fill Number.
    std::snprintf(Number, sizeof Number, "%06u", static_cast<unsigned>(Random() % 1000000));
    return TemporaryPrefix(Name) + Number;
}

// A writer holds its temporary file locked; a lock that another process may not have is held.
void Hold(int Fd) {
    (void)::flock(Fd, LOCK_EX | LOCK_NB);
}

} // namespace

std::string TemporaryPrefix(const std::string &Name) {
    // The name is cut to 255 - 1 - 9 - 6 = 239 bytes.
    return "." + Name.substr(0, MaxBaseLength) + std::string(Infix);
}

bool IsTemporaryOf(std::string_view Entry, std::string_view Prefix) {
    if (!Entry.starts_with(Prefix))
        return false;
    const auto Number = Entry.substr(Prefix.size());
    return !Number.empty() && Number.size() <= Digits &&
           Number.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsTemporaryName(std::string_view Entry) {
    const auto At = Entry.rfind(Infix);
    // The last infix counts, since the file's own name may contain one. At > 1 demands at least
    // one character of name between the leading dot and the infix: ".a.teshcfg-12" has At 2 and
    // passes, "..teshcfg-12" has At 1 and does not.
    return Entry.starts_with('.') && At != std::string_view::npos && At > 1 &&
           IsTemporaryOf(Entry, Entry.substr(0, At + Infix.size()));
}

std::error_code TTemporaryFile::Create(int Dir, const std::string &Name, bool Unnamed,
                                       TTemporaryFile &File) {
    // Drops what File held before, its temporary name on disk included, so that each failure below
    // leaves it empty.
    File = {};
    TTemporaryFile Made;
    Made.Dir = Dir;
    Made.Name = Name;
    if (Unnamed) {
        Made.Fd = TFileDescriptor(::openat(Dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (Made.Fd) {
            Hold(Made.Fd.Get());
            File = std::move(Made);
            return {};
        }
        // File systems without unnamed files say so in one of these ways.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return LastError();
    }
    for (int Try = 0; Try < TemporaryNameTries; ++Try) {
        Made.TemporaryName = RandomName(Name);
        Made.Fd =
            TFileDescriptor(::openat(Dir, Made.TemporaryName.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600));
        if (Made.Fd) {
            Hold(Made.Fd.Get());
            File = std::move(Made);
            return {};
        }
        // Only a taken name is worth another number; other errors end the tries.
        if (errno != EEXIST)
            break;
    }
    const auto Error = LastError();
    // The name was not created here, and after EEXIST it is another file's: left set, Made's
    // destructor would unlink it.
    Made.TemporaryName.clear();
    return Error;
}

TTemporaryFile::TTemporaryFile(TTemporaryFile &&Other) noexcept
    : Dir(Other.Dir), Name(std::move(Other.Name)),
      TemporaryName(std::exchange(Other.TemporaryName, {})), Fd(std::move(Other.Fd)) {}

TTemporaryFile &TTemporaryFile::operator=(TTemporaryFile &&Other) noexcept {
    if (this != &Other) {
        // Must come before Dir and TemporaryName are overwritten, as the old name is unlinked in
        // the old directory.
        Discard();
        Dir = Other.Dir;
        Name = std::move(Other.Name);
        TemporaryName = std::exchange(Other.TemporaryName, {});
        Fd = std::move(Other.Fd);
    }
    return *this;
}

TTemporaryFile::~TTemporaryFile() {
    Discard();
}

std::error_code TTemporaryFile::GiveName() {
    if (!TemporaryName.empty())
        return {};
    const std::string Self = "/proc/self/fd/" + std::to_string(Fd.Get());
    for (int Try = 0; Try < TemporaryNameTries; ++Try) {
        const auto Candidate = RandomName(Name);
        // The /proc entry is a symbolic link, followed to reach the open file itself. linkat does
        // not replace an existing name, so a collision gives EEXIST and another number is tried.
        int Linked = ::linkat(AT_FDCWD, Self.c_str(), Dir, Candidate.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc, a process allowed to name any open file can name it directly.
        if (Linked != 0 && errno == ENOENT)
            Linked = ::linkat(Fd.Get(), "", Dir, Candidate.c_str(), AT_EMPTY_PATH);
        if (Linked == 0) {
            TemporaryName = Candidate;
            return {};
        }
        if (errno != EEXIST)
            return LastError();
    }
    return SystemError(EEXIST);
}

std::error_code TTemporaryFile::Close() {
    return Fd.Close();
}

std::error_code TTemporaryFile::Replace() {
    if (::renameat(Dir, TemporaryName.c_str(), Dir, Name.c_str()) != 0)
        return LastError();
    // The temporary name is gone from the directory, so a later Discard must not unlink whatever
    // may take it next.
    TemporaryName.clear();
    return {};
}

std::error_code TTemporaryFile::LinkAsNew() {
    if (::renameat2(Dir, TemporaryName.c_str(), Dir, Name.c_str(), RENAME_NOREPLACE) == 0) {
        TemporaryName.clear();
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS)
        return LastError();
    // A file system that cannot rename without replacing: a second link fails as well when
    // the name exists.
    if (::linkat(Dir, TemporaryName.c_str(), Dir, Name.c_str(), 0) != 0)
        return LastError();
    // The file now has two names; removing the temporary one leaves its contents under Name.
    Discard();
    return {};
}

void TTemporaryFile::Discard() {
    if (!TemporaryName.empty())
        (void)::unlinkat(Dir, TemporaryName.c_str(), 0);
    TemporaryName.clear();
}
