// The history store: most recent first, no duplicates, nothing for an empty text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/history_list.h"

namespace {

// Reads a list through its count and index functions, newest entry first.
std::vector<std::string> Entries(uint8_t Id) {
    std::vector<std::string> Result;
    for (int i = 0; i < HistoryCount(Id); ++i)
        Result.push_back(HistoryStr(Id, i));
    return Result;
}

class HistoryListTest : public ::testing::Test {
protected:
    // The store is global, so it is emptied before and after each test.
    void SetUp() override { ClearHistory(); }
    void TearDown() override { ClearHistory(); }
};

TEST_F(HistoryListTest, MostRecentFirstWithoutDuplicates) {
    // A, B, C give C, B, A; the empty text is ignored, and the second B moves to the front instead
    // of being added again.
    for (const char *S : {"A", "B", "C", "", "B"})
        HistoryAdd(20, S);
    EXPECT_EQ(Entries(20), (std::vector<std::string>{"B", "C", "A"}));
    HistoryAdd(20, "A");
    EXPECT_EQ(Entries(20), (std::vector<std::string>{"A", "B", "C"}));
    // Equality is exact: case and blanks matter.
    HistoryAdd(20, "a");
    HistoryAdd(20, "A ");
    EXPECT_EQ(HistoryCount(20), 5);
}

TEST_F(HistoryListTest, ListsAreSeparateAndIndexedSafely) {
    HistoryAdd(1, "one");
    // 255 is the highest id a uint8_t can hold.
    HistoryAdd(255, "last");
    EXPECT_EQ(Entries(1), (std::vector<std::string>{"one"}));
    EXPECT_EQ(Entries(255), (std::vector<std::string>{"last"}));
    EXPECT_EQ(HistoryCount(2), 0);
    // An index past the end or below zero gives an empty text.
    EXPECT_EQ(HistoryStr(1, 1), "");
    EXPECT_EQ(HistoryStr(1, -1), "");
    ClearHistory();
    EXPECT_EQ(HistoryCount(1), 0);
}

} // namespace
