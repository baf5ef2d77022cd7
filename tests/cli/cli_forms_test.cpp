// The table of forms: what the parser, --help and the runs read for each form.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cli/cli_forms.h"

namespace {

// Each form has one row, which the run of the command line finds; no two rows, nor a row and a
// qualifier, answer to the same option.
TEST(FormRows, EachFormHasOneRowAndEachOptionOneMeaning) {
    for (const auto Form : {TCliForm::Edit, TCliForm::Help, TCliForm::Version, TCliForm::Print,
                            TCliForm::Get, TCliForm::Check, TCliForm::Set, TCliForm::Diff}) {
        int Rows = 0;
        for (const auto &Row : FormRows())
            Rows += Row.Form == Form ? 1 : 0;
        EXPECT_EQ(Rows, 1) << static_cast<int>(Form);
        EXPECT_EQ(RowOf(Form).Form, Form);
    }
    std::set<std::string_view> Options;
    for (const auto &Row : FormRows())
        for (const auto Option : {Row.Option, Row.Alias})
            if (!Option.empty()) {
                EXPECT_TRUE(Options.insert(Option).second) << Option;
                EXPECT_TRUE(Option.starts_with('-')) << Option;
            }
    for (const auto &Qualifier : QualifierRows()) {
        EXPECT_TRUE(Options.insert(Qualifier.Option).second) << Qualifier.Option;
        EXPECT_FALSE(FormsWith(Qualifier.Qualifier).empty()) << Qualifier.Option;
    }
    // The editor is the one form no option names.
    EXPECT_TRUE(RowOf(TCliForm::Edit).Option.empty());
}

} // namespace
