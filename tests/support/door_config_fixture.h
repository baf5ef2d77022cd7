#pragma once
// What the tests of saving real files start from and look at: a record told apart by its BBS
// name, a file loaded as the editor loads it, and a file's status.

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

// The record that the file Name loads as, which the test expects to load.
inline TDoorConfig LoadFile(const std::string &Name) {
    TDoorConfig Config;
    EXPECT_TRUE(LoadDoorConfig(Name, Config).Loaded()) << Name;
    return Config;
}

// The status of what the name Path holds, a link itself where it is one.
inline struct stat StatOf(const std::string &Path) {
    struct stat Info {};
    EXPECT_EQ(::lstat(Path.c_str(), &Info), 0) << Path;
    return Info;
}

// The inode of the file that Path leads to, through links: a save that replaced it gives another.
inline ino_t InodeOf(const std::string &Path) {
    struct stat Info {};
    EXPECT_EQ(::stat(Path.c_str(), &Info), 0) << Path;
    return Info.st_ino;
}
