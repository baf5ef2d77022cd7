#pragma once
// An open file descriptor owned by one object: closed once, when the owner goes, unless it was
// closed or released before.

#include <system_error>
#include <utility>

class TFileDescriptor {
public:
    TFileDescriptor() = default;
    explicit TFileDescriptor(int Fd) : Fd(Fd) {}
    ~TFileDescriptor();
    TFileDescriptor(TFileDescriptor &&Other) noexcept : Fd(Other.Release()) {}
    TFileDescriptor &operator=(TFileDescriptor &&Other) noexcept;
    TFileDescriptor(const TFileDescriptor &) = delete;
    TFileDescriptor &operator=(const TFileDescriptor &) = delete;

    int Get() const { return Fd; }
    explicit operator bool() const { return Fd >= 0; }

    // Closes the descriptor now and gives the error of a failed close, empty when it succeeded
    // (or there was nothing to close). Where the close matters (after writing), its result must be
    // looked at; the descriptor is gone either way, since a close is never retried on Linux.
    [[nodiscard]] std::error_code Close();
    // Gives the descriptor up without closing it.
    int Release() { return std::exchange(Fd, -1); }

private:
    int Fd = -1;
};
