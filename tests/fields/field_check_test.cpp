// What a line takes, as the command line asks it: the words of a refusal, and the sign.
#include "fields/field_check.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldCheck, ARefusalReadsAsTheErrorBoxSaysItAndASignIsTypedOnlyWhereTheRangeTakesIt) {
    EXPECT_EQ(CheckRefusal(NumberIn(2, 65535)), "Value not in the range 2 to 65535");
    EXPECT_EQ(CheckRefusal(NumberIn(-5, 5)), "Value not in the range -5 to 5");
    EXPECT_EQ(CheckRefusal(Digits), "Invalid character in input");
    EXPECT_EQ(CheckRefusal(NoCheck), "");
    EXPECT_TRUE(TakesTyping(NumberIn(-5, 5), "-3"));
    EXPECT_FALSE(TakesTyping(NumberIn(0, 5), "-3"));
}

} // namespace
