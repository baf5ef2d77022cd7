#pragma once
// What the save tests start from: a record told apart by its BBS name, a file loaded as the
// editor loads it, and a file's own status, not its link's target's.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <sys/stat.h>

#include "config/config.h"

// A record of the defaults but for its BBS name.
inline TDoorConfig Record(std::string_view BbsName) {
    TDoorConfig Config;
    Config.BbsName = BbsName;
    return Config;
}

// The result of loading the file at Path, which the test expects to load.
inline TLoadResult Load(const std::string &Path) {
    TDoorConfig Config;
    auto Result = LoadDoorConfig(Path, Config);
    EXPECT_TRUE(Result.Loaded()) << Path;
    return Result;
}

// The status of what the name Path holds, a link itself where it is one.
inline struct stat StatOf(const std::string &Path) {
    struct stat Info {};
    EXPECT_EQ(::lstat(Path.c_str(), &Info), 0) << Path;
    return Info;
}
