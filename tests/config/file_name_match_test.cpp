#include <gtest/gtest.h>

#include "config/config.h"
#include "support/file_test_support.h"

namespace {

TEST(ResolveConfigFileName, FindsTheOneFileOfTheNameInAnotherCase) {
    TTempDir Dir;
    WriteFileBytes(Dir / "DOOR.CFG", "");
    WriteFileBytes(Dir / "Node.cfg", "");
    WriteFileBytes(Dir / "NODE.CFG", "");
    EXPECT_EQ(ResolveConfigFileName(Dir / "door.cfg"), Dir / "DOOR.CFG");
    EXPECT_EQ(ResolveConfigFileName(Dir / "DOOR.CFG"), Dir / "DOOR.CFG");
    // Two candidates: the name stays as typed.
    EXPECT_EQ(ResolveConfigFileName(Dir / "node.CFG"), Dir / "node.CFG");
    // An exact match wins over the others.
    EXPECT_EQ(ResolveConfigFileName(Dir / "Node.cfg"), Dir / "Node.cfg");
    EXPECT_EQ(ResolveConfigFileName(Dir / "other.cfg"), Dir / "other.cfg");
    EXPECT_EQ(ResolveConfigFileName(Dir / "missing/door.cfg"), Dir / "missing/door.cfg");
    // A folder is no file: the name stays as typed, so that a new file of that name is made.
    ::mkdir((Dir / "door.dir").c_str(), 0755);
    EXPECT_EQ(ResolveConfigFileName(Dir / "DOOR.DIR"), Dir / "DOOR.DIR");
}

} // namespace
