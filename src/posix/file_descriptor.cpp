/*
 * Closes an owned descriptor once, with -1 marking an object that owns none.
 */
#include "posix/file_descriptor.h"

#include <unistd.h>

#include "posix/file_error.h"

TFileDescriptor::~TFileDescriptor() {
    if (Fd >= 0)
        (void)::close(Fd);
}

TFileDescriptor &TFileDescriptor::operator=(TFileDescriptor &&Other) noexcept {
    if (this != &Other) {
        if (Fd >= 0)
            (void)::close(Fd);
        Fd = Other.Release();
    }
    return *this;
}

std::error_code TFileDescriptor::Close() {
    if (Fd < 0)
        return {};
    // Release sets Fd to -1 before the close, so even after a failure the destructor will not
    // close that number again.
    return ::close(Release()) == 0 ? std::error_code() : LastError();
}
