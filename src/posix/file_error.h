#pragma once
// Why a call of the system-call layer failed, in one form for every room: a std::error_code,
// empty on success. It holds the system's error number in std::generic_category(), or one of
// the reasons of our own below in FileErrorCategory(), which no error number can be mistaken
// for. Its message() is the reason a user is shown ("Permission denied", "Not a regular file").
//
// Every call of this layer that can fail returns its std::error_code; what it makes (a
// descriptor, a status, a location) comes back through a reference parameter.

#include <system_error>
#include <type_traits>

enum class TFileError {
    // A name that is neither a regular file nor a directory (a FIFO, a device): it is refused,
    // since reading it may never end, and never written.
    NotARegularFile = 1,
    // Another save in the same directory kept the lock for the whole wait.
    LockTimedOut,
    // The backup's name (NAME~) is a link to the file being saved: the backup would replace it.
    BackupNameLeadsToFile,
};

const std::error_category &FileErrorCategory();

// Found by argument-dependent lookup, under the name the standard library asks for, when a
// TFileError becomes a std::error_code.
std::error_code make_error_code(TFileError Error);

template <> struct std::is_error_code_enum<TFileError> : std::true_type {};

// The system's error number Number (0: no error) as an error code.
inline std::error_code SystemError(int Number) {
    return Number == 0 ? std::error_code() : std::error_code(Number, std::generic_category());
}

// The error of the system call that has just failed (errno).
std::error_code LastError();

// Whether Error is the system refusing access (permission denied, an operation not permitted,
// a read-only file system), rather than another failure.
inline bool IsAccessRefusal(const std::error_code &Error) {
    return Error == std::errc::permission_denied || Error == std::errc::operation_not_permitted ||
           Error == std::errc::read_only_file_system;
}
