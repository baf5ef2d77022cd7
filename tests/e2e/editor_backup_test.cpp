// The real editor in tmux with --backup: "Save & Exit" keeps the file it replaces as FILE~, and
// a backup that cannot be made says so in the dialog and saves nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <memory>
#include <string>

#include "e2e/editor_command.h"
#include "support/door_file_text.h"
#include "support/file_test_support.h"
#include "support/tmux_session.h"

namespace {

std::string Board(std::string_view Name) {
    return DoorFileText({Name, "", "", "", "NO", "NO", "60", "3", "NO", "", "", "255", "5", "YES"});
}

class EditorBackup : public testing::Test {
protected:
    void SetUp() override { WriteFileBytes(File, Board("Old Board")); }

    // Starts teshcfg ARGS DOOR.CFG (Env: TESHCFG_BACKUP's value, or none) and types "New Board"
    // over the name.
    [[nodiscard]] bool StartAndEdit(const std::string &Args, const char *Env = nullptr) {
        TTmuxOptions Options;
        if (Env != nullptr)
            Options.Env.emplace_back("TESHCFG_BACKUP", Env);
        Session =
            std::make_unique<TTmuxSession>(EditorCommand(Dir.Path(), Args + " DOOR.CFG"), Options);
        if (!Session->WaitForText("Old Board"))
            return false;
        Session->SendText("New Board");
        return Session->WaitForText("New Board");
    }

    TTempDir Dir;
    std::string File = Dir / "DOOR.CFG";
    std::unique_ptr<TTmuxSession> Session;
};

TEST_F(EditorBackup, SaveAndExitKeepsTheFileItReplaces) {
    ASSERT_TRUE(StartAndEdit("--backup")) << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), Board("New Board"));
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), Board("Old Board"));
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG DOOR.CFG~");
}

// TESHCFG_BACKUP makes the plain editor keep one too, also when the name follows "--" (the
// command line's way in, where a name could be taken for an option).
TEST_F(EditorBackup, TheEnvironmentMakesItTheDefault) {
    for (const char *Args : {"", "--"}) {
        SCOPED_TRACE(std::string("teshcfg ") + Args + " DOOR.CFG");
        WriteFileBytes(File, Board("Old Board"));
        ::unlink((Dir / "DOOR.CFG~").c_str());
        ASSERT_TRUE(StartAndEdit(Args, "1")) << Session->Capture();
        Session->SendKeys({"M-s"});
        ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
        EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), Board("Old Board"));
        Session.reset();
    }
}

// Overwriting another program's change keeps that change as the backup: the one version that
// would otherwise be lost.
TEST_F(EditorBackup, OverwritingAChangeMeanwhileKeepsTheChange) {
    ASSERT_TRUE(StartAndEdit("--backup")) << Session->Capture();
    WriteFileBytes(File, Board("Their Board"));
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("Overwrite it with your edits?")) << Session->Capture();
    Session->SendKeys({"M-o"});
    ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), Board("New Board"));
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), Board("Their Board"));
}

TEST_F(EditorBackup, WithoutTheOptionNothingIsKept) {
    ASSERT_TRUE(StartAndEdit("--")) << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), Board("New Board"));
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG");
}

ino_t InodeOf(const std::string &Path) {
    struct stat Info {};
    return ::stat(Path.c_str(), &Info) == 0 ? Info.st_ino : 0;
}

// "Save & Exit" without an edit: a file that already holds what saving writes keeps its inode
// and the backup of the save before; one that loading normalises ("no" becomes "NO") is
// written and backed up.
TEST_F(EditorBackup, ASaveThatChangesNothingWritesNothing) {
    const std::string Older = Board("Older Board");
    std::string Normalised = Board("Old Board");
    Normalised.replace(Normalised.find("NO "), 2, "no");
    const struct {
        const char *Name;
        std::string Bytes;
        bool Written;
    } Cases[] = {
        {"as saving writes it", Board("Old Board"), false},
        {"normalised by loading", Normalised, true},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteFileBytes(File, Case.Bytes);
        WriteFileBytes(Dir / "DOOR.CFG~", Older);
        const ino_t Before = InodeOf(File);
        Session = std::make_unique<TTmuxSession>(EditorCommand(Dir.Path(), "--backup DOOR.CFG"));
        ASSERT_TRUE(Session->WaitForText("Old Board")) << Session->Capture();
        Session->SendKeys({"M-s"});
        ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
        EXPECT_EQ(ReadFileBytes(File), Board("Old Board"));
        EXPECT_EQ(InodeOf(File) != Before, Case.Written);
        EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG~"), Case.Written ? Case.Bytes : Older);
    }
}

// A directory where the backup would go: the error box names the backup as what failed, the
// dialog comes back with the edit, and the file stays as it was.
TEST_F(EditorBackup, ABackupThatCannotBeMadeIsSaidAndNothingIsSaved) {
    ASSERT_EQ(::mkdir((Dir / "DOOR.CFG~").c_str(), 0755), 0);
    WriteFileBytes(Dir / "DOOR.CFG~/KEEP", "x");
    ASSERT_TRUE(StartAndEdit("--backup")) << Session->Capture();
    Session->SendKeys({"M-s"});
    ASSERT_TRUE(Session->WaitForText("Could not back up DOOR.CFG:")) << Session->Capture();
    const auto Screen = Session->Capture();
    EXPECT_NE(Screen.find("Is a directory."), std::string::npos) << Screen;
    EXPECT_NE(Screen.find("The file is unchanged."), std::string::npos) << Screen;
    EXPECT_EQ(ReadFileBytes(File), Board("Old Board"));
    Session->SendKeys({"Enter"});
    ASSERT_TRUE(Session->WaitForTextGone("Could not back up")) << Session->Capture();
    EXPECT_NE(Session->Capture().find("New Board"), std::string::npos) << "the edit stays";
    Session->SendKeys({"BTab", "Enter"}); // Cancel & Exit
    ASSERT_TRUE(Session->WaitForText("exit=0")) << Session->Capture();
    EXPECT_EQ(ReadFileBytes(File), Board("Old Board"));
    EXPECT_EQ(Dir.Listing(), "DOOR.CFG DOOR.CFG~");
}

} // namespace
