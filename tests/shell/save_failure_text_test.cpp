// The text of the error box after a failed save.
#include "shell/save_failure_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace {

// Builds the result of a save that failed with the given errno value. The generic category
// supplies the system's wording, such as "Permission denied" for EACCES.
TSaveResult Failed(int Error) {
    TSaveResult Result;
    Result.Error = std::error_code(Error, std::generic_category());
    Result.Operation = "write";
    return Result;
}

TEST(SaveFailureText, NamesTheFileAndTheReasonOnItsOwnRow) {
    EXPECT_EQ(SaveFailureText("DOOR.CFG", Failed(EACCES)),
              "Could not save DOOR.CFG:\nPermission denied.\nThe file is unchanged.");
    EXPECT_EQ(SaveFailureText("DOOR.CFG", Failed(ENOSPC)),
              "Could not save DOOR.CFG:\nNo space left on device.\nThe file is unchanged.");
}

// The operation alone selects the wording: "write" in the same result would read "Could not save".
TEST(SaveFailureText, ABackupThatFailedIsNamedAsWhatFailed) {
    TSaveResult Result = Failed(EISDIR);
    Result.Operation = BackupOperation;
    EXPECT_EQ(SaveFailureText("DOOR.CFG", Result),
              "Could not back up DOOR.CFG:\nIs a directory.\nThe file is unchanged.");
}

// ESC and BEL each become one "?", while the printable "]2;T" between them stays.
TEST(SaveFailureText, ControlBytesOfTheNameAreStandIns) {
    EXPECT_EQ(SaveFailureText("a\x1b]2;T\a", Failed(EACCES)),
              "Could not save a?]2;T?:\nPermission denied.\nThe file is unchanged.");
}

// The name has 9 + 60 + 9 = 78 characters. Its last 31 are kept, 22 of the "d" and "/DOOR.CFG";
// with "..." and ":" that makes 3 + 31 + 1 = 35, exactly the limit checked below.
TEST(SaveFailureText, ALongNameIsShownByItsEnd) {
    const std::string Name = "/srv/bbs/" + std::string(60, 'd') + "/DOOR.CFG";
    const std::string Text = SaveFailureText(Name, Failed(EROFS));
    const std::string FirstRows = Text.substr(0, Text.find('\n'));
    EXPECT_EQ(FirstRows, "Could not save ..." + Name.substr(Name.size() - 31) + ":");
    // The name and its ":" fit one row of the box, which wraps only at blanks.
    EXPECT_LE(FirstRows.size() - std::string("Could not save ").size(), 35u);
}

// The question about overwriting must cut the name at the same place, the last 31 characters after
// "...", so that both boxes show one file alike.
TEST(ChangedFileText, ALongNameIsShownByItsEndAsInTheErrorBox) {
    const std::string Name = "/srv/bbs/" + std::string(60, 'd') + "/DOOR.CFG";
    EXPECT_EQ(ChangedFileText(Name, TFileChange::Changed),
              "..." + Name.substr(Name.size() - 31) +
                  " was changed by another program since it was opened.\nOverwrite it with your "
                  "edits?");
}

} // namespace
