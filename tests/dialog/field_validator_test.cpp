// The validator the dialog attaches for a field's check answers as the check does, which the
// command line asks without the screen: the same texts pass while typing and as a whole value,
// and a refusal reads the same.
#include "dialog/field_validator.h"

#include <gtest/gtest.h>

#include <string>

#include "fields/field_rules.h"
#include "tv/validator.h"

namespace {

TEST(FieldValidator, AnswersAsTheFieldsCheck) {
    const std::string Texts[] = {"",
                                 "0",
                                 "1",
                                 "2",
                                 "65535",
                                 "65536",
                                 "0065535",
                                 "+30",
                                 "-0",
                                 "-1",
                                 "30+",
                                 "+",
                                 "2f8",
                                 "2F8",
                                 "2g8",
                                 "1a",
                                 " 5",
                                 "2.5",
                                 "999",
                                 "abc",
                                 "99999999999",
                                 std::string("5\0", 2)};
    int Checked = 0;
    for (const auto &Rule : FieldRules) {
        const auto Validator = MakeFieldValidator(Rule.Check);
        ASSERT_EQ(Validator != nullptr, Rule.Check.Checks()) << Rule.Name;
        if (!Validator)
            continue;
        ++Checked;
        EXPECT_EQ(Validator->ErrorText(), CheckRefusal(Rule.Check)) << Rule.Name;
        for (const auto &Text : Texts) {
            std::string Typed = Text;
            EXPECT_EQ(Validator->IsValidInput(Typed, false), TakesTyping(Rule.Check, Text))
                << Rule.Name << " typing \"" << Text << "\"";
            EXPECT_EQ(Validator->IsValid(Text), TakesValue(Rule.Check, Text))
                << Rule.Name << " \"" << Text << "\"";
        }
    }
    EXPECT_EQ(Checked, 6);
}

} // namespace
