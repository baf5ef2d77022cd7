// The drop-file names the dialog offers: each comes back from the file as it was saved, under
// any path the dialog's line can hold.
#include "fields/drop_file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "config/drop_file_split.h"
#include "config/file_format.h"
#include "config/text_helpers.h"

namespace {

// Line 4 as the file holds it: the value padded to 35 columns, then the comment, first 79 kept.
std::string DropLine(const std::string &Value) {
    return PadToComment(Value, DoorConfigComments[DropFileLineNumber - 1])
        .Str()
        .substr(0, DropFileLineLength);
}

TEST(DropFileNames, EveryOfferedNameComesBackAsSaved) {
    const char *Paths[] = {"", "C:\\BBS\\", "D:", "\\NODE1\\", "C:\\A LONG PATH\\WITH BLANKS\\"};
    for (const char *Path : Paths)
        for (const std::string_view Name : DropFileNames) {
            const auto Split = SplitDropFileLine(DropLine(std::string(Path) + std::string(Name)));
            EXPECT_EQ(Split.Path.Str(), Path);
            EXPECT_EQ(Split.Name.Str(), Name);
        }
}

} // namespace
