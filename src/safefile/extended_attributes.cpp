#include "safefile/extended_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "posix/file_error.h"

namespace {

// The attributes of a file, reached through a descriptor or a path that leads to it.
class TAttributes {
public:
    explicit TAttributes(std::string Path) : Path_(std::move(Path)) {}
    explicit TAttributes(int Fd) : Fd_(Fd) {}

    // The names of all attributes, each ended by a NUL byte.
    std::error_code Names(std::string &List) const {
        return Fill(List, [this](char *Buffer, std::size_t Size) {
            return Fd_ >= 0 ? ::flistxattr(Fd_, Buffer, Size)
                            : ::listxattr(Path_.c_str(), Buffer, Size);
        });
    }

    // The value of the attribute Name; ENODATA when there is none.
    std::error_code Value(const char *Name, std::string &Bytes) const {
        return Fill(Bytes, [this, Name](char *Buffer, std::size_t Size) {
            return Fd_ >= 0 ? ::fgetxattr(Fd_, Name, Buffer, Size)
                            : ::getxattr(Path_.c_str(), Name, Buffer, Size);
        });
    }

private:
    // Asks for the size, then for the bytes, again while the size grows meanwhile.
    template <typename TGet> static std::error_code Fill(std::string &Bytes, TGet Get) {
        for (;;) {
            const auto Size = Get(nullptr, 0);
            if (Size < 0)
                return LastError();
            Bytes.resize(static_cast<std::size_t>(Size));
            const auto Got = Size == 0 ? 0 : Get(Bytes.data(), Bytes.size());
            if (Got >= 0) {
                Bytes.resize(static_cast<std::size_t>(Got));
                return {};
            }
            if (errno != ERANGE)
                return LastError();
        }
    }

    std::string Path_;
    int Fd_ = -1;
};

std::vector<std::string> Split(std::string_view List) {
    std::vector<std::string> Names;
    for (std::size_t Start = 0; Start < List.size();) {
        const auto End = List.find('\0', Start);
        Names.emplace_back(List.substr(Start, End - Start));
        Start = End == std::string_view::npos ? List.size() : End + 1;
    }
    return Names;
}

} // namespace

std::error_code CopyExtendedAttributes(const TOldFile &From, int To) {
    // An O_PATH descriptor (a file the user may not read) takes no attribute calls of its own
    // on every kernel: its path in /proc, followed, leads to that very file.
    const TAttributes Old = From.Readable() ? TAttributes(From.Get()) : TAttributes(From.Path());
    const TAttributes New(To);
    std::string OldList;
    std::string NewList;
    if (auto Error = Old.Names(OldList))
        return Error == std::errc::not_supported ? std::error_code() : Error;
    if (auto Error = New.Names(NewList))
        return Error;
    const auto OldNames = Split(OldList);
    for (const auto &Attribute : Split(NewList)) {
        bool Kept = false;
        for (const auto &Name : OldNames)
            Kept = Kept || Name == Attribute;
        if (!Kept && ::fremovexattr(To, Attribute.c_str()) != 0 && errno != ENODATA)
            return LastError();
    }
    for (const auto &Attribute : OldNames) {
        std::string Value;
        std::string Have;
        if (auto Error = Old.Value(Attribute.c_str(), Value))
            return Error;
        // A label the new file was given already (SELinux labels a new file as its folder
        // says) need not, and may not, be set again.
        if (!New.Value(Attribute.c_str(), Have) && Have == Value)
            continue;
        if (::fsetxattr(To, Attribute.c_str(), Value.data(), Value.size(), 0) != 0)
            return LastError();
    }
    return {};
}
