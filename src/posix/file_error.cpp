/*
 * Gives TFileError values an error category of their own, and wraps errno as an error code.
 */
#include "posix/file_error.h"

#include <cerrno>
#include <string>

namespace {

class TFileErrorCategory final : public std::error_category {
public:
    const char *name() const noexcept override { return "teshcfg file"; }

    std::string message(int Value) const override {
        switch (static_cast<TFileError>(Value)) {
        case TFileError::NotARegularFile:
            return "Not a regular file";
        case TFileError::LockTimedOut:
            return "Another program kept it locked";
        case TFileError::BackupNameLeadsToFile:
            return "The backup's name is a link to the file itself";
        }
        // An error_code carries a plain int, so a number outside the enum can arrive here.
        return "Unknown file error " + std::to_string(Value);
    }
};

} // namespace

const std::error_category &FileErrorCategory() {
    // Categories compare by address, so every code has to refer to this one object.
    static const TFileErrorCategory Category;
    return Category;
}

std::error_code make_error_code(TFileError Error) {
    return {static_cast<int>(Error), FileErrorCategory()};
}

std::error_code LastError() {
    // Must run straight after the failed call, since a later one may overwrite errno.
    return SystemError(errno);
}
