/*
 * Closes the held descriptor on destruction, before a move replaces it, or on request, where alone
 * a failure is reported.
 */
#include "safefile/file_descriptor.h"

#include <cerrno>
#include <unistd.h>

TFileDescriptor::~TFileDescriptor() {
    if (Fd >= 0)
        (void)::close(Fd);
}

TFileDescriptor &TFileDescriptor::operator=(TFileDescriptor &&Other) noexcept {
    // Self-assignment would otherwise close the very descriptor being kept.
    if (this != &Other) {
        if (Fd >= 0)
            (void)::close(Fd);
        Fd = Other.Release();
    }
    return *this;
}

int TFileDescriptor::Close() {
    // Holding nothing counts as success.
    if (Fd < 0)
        return 0;
    return ::close(Release()) == 0 ? 0 : errno;
}
