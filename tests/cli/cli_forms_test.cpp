// The table of forms: what the parser, --help and the runs read for each form.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cli/cli_forms.h"

namespace {

// No two rows, nor a row and a qualifier, answer to the same option; the editor is the one form
// no option names; every qualifier goes with some form.
TEST(FormRows, EachOptionHasOneMeaningAndTheEditorNone) {
    std::set<std::string_view> Options;
    int Unnamed = 0;
    for (const auto &Row : FormRows()) {
        Unnamed += Row.Option.empty() ? 1 : 0;
        for (const auto Option : {Row.Option, Row.Alias})
            if (!Option.empty()) {
                EXPECT_TRUE(Options.insert(Option).second) << Option;
                EXPECT_TRUE(Option.starts_with('-')) << Option;
            }
    }
    EXPECT_EQ(Unnamed, 1);
    EXPECT_TRUE(EditorRow().Option.empty());
    EXPECT_NE(EditorRow().Files, TFormFiles::NoFiles);
    for (const auto &Qualifier : QualifierRows()) {
        EXPECT_TRUE(Options.insert(Qualifier.Option).second) << Qualifier.Option;
        EXPECT_FALSE(FormsWith(Qualifier.Qualifier).empty()) << Qualifier.Option;
    }
}

} // namespace
