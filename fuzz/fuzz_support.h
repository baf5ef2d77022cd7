#pragma once
// Small helpers shared by the fuzz targets.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

#include "config/load.h"

// Stops the run with a message that libFuzzer reports as a crash, with the input that caused it.
[[noreturn]] inline void FuzzFailure(std::string_view What) {
    std::fprintf(stderr, "FUZZ FAILURE: %.*s\n", static_cast<int>(What.size()), What.data());
    std::abort();
}

inline void FuzzCheck(bool Condition, std::string_view What) {
    if (!Condition)
        FuzzFailure(What);
}

// Loads Bytes with the real loader, through a file that lives in memory only: the loader opens
// it by name (/proc/self/fd/N) exactly as it opens a configuration file on disk.
inline TLoadResult LoadFromBytes(std::string_view Bytes, TDoorConfig &Config) {
    const int Fd = ::memfd_create("door-config", MFD_CLOEXEC);
    FuzzCheck(Fd >= 0, "memfd_create failed");
    std::string_view Rest = Bytes;
    while (!Rest.empty()) {
        const auto Written = ::write(Fd, Rest.data(), Rest.size());
        FuzzCheck(Written > 0, "writing the memory file failed");
        Rest.remove_prefix(static_cast<std::size_t>(Written));
    }
    const auto Name = "/proc/self/fd/" + std::to_string(Fd);
    const auto Result = LoadDoorConfig(Name, Config);
    ::close(Fd);
    return Result;
}
