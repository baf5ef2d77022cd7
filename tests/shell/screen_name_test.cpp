// A file's name on the editor's screen: code page 437, one cell a character, in every text that
// names the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/dialog_title.h"
#include "shell/load_findings_box.h"
#include "shell/save_failure_text.h"
#include "shell/screen_name.h"

namespace {

std::string Repeated(std::string_view Text, std::size_t Count) {
    std::string Out;
    for (std::size_t I = 0; I < Count; ++I)
        Out += Text;
    return Out;
}

// A name longer than its room keeps its last cells, a character each: never half of one.
TEST(ScreenName, ALongNameIsCutAtItsStartByCells) {
    struct TCase {
        std::string Name;
        std::size_t Room;
        std::string Shown;
    };
    const TCase Cases[] = {
        {"n\u0153ud/DOOR.CFG", 14, "n?ud/DOOR.CFG"}, // fits: 13 cells for 14 bytes
        {"\u00E9t\u00E9/DOOR.CFG", 12, "\x82t\x82/DOOR.CFG"},
        {"abc\u00E9\u00E9\u00E9", 5, "...\x82\x82"},
        {Repeated("\u2554", 10), 6, "...\xC9\xC9\xC9"}, // three bytes of UTF-8, one cell
        {Repeated("\xF0\x9F\x98\x80", 6), 5, "...??"},
        {"ab\xFF\xFE\xC3", 4, "...?"},
        {"\u00E9t\u00E9/DOOR.CFG", 3, "\x82t\x82/DOOR.CFG"}, // no room for the cut: whole
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(ScreenNameEnd(Case.Name, Case.Room), Case.Shown) << Case.Name;
}

// The dialog's title, the box of what loading changed, the boxes of a change or removal by
// another program and of a failed save (a backup's too) all show the name as the screen draws
// it, and cut a long one by its cells.
TEST(ScreenName, EveryTextThatNamesTheFileShowsItInCodePage437) {
    TSaveResult Failed;
    Failed.Error = std::make_error_code(std::errc::permission_denied);
    Failed.Operation = "write";
    TSaveResult BackupFailed = Failed;
    BackupFailed.Operation = BackupOperation;
    const std::vector<TChangedSetting> Differences = {{"BBS Name", "A", "B"}};
    const std::vector<TFinding> Findings = {
        {7, "MaxMinutes", "out of range", TSeverity::Problem, true, "70000", "65535"}};
    const auto TextsNaming = [&](const std::string &Name) {
        return std::vector<std::string>{
            TitleWithPlace("Tesh Door Config", Name, "2 of 8", 74),
            LoadFindingsBox(Name, Findings, {80, 23}).Text,
            ChangedFileText(Name, TFileChange::Changed),
            ChangedFileBox(Name, TFileChange::Created, &Differences, {80, 23}).Text,
            RemovedFileText(Name),
            SaveFailureText(Name, Failed),
            SaveFailureText(Name, BackupFailed),
        };
    };
    struct TCase {
        std::string Name;
        std::string Shown;
    };
    const TCase Cases[] = {
        {"\u00DCnterordner/DOOR.CFG", "\x9Anterordner/DOOR.CFG"},
        {"n\u0153ud/DOOR.CFG", "n?ud/DOOR.CFG"},
        {"n\xE9ud/\x1b]2;x\a.CFG", "n?ud/?]2;x?.CFG"},
        // Cut in every box at its 34 cells, in the title at its 48: by characters either way.
        {"/srv/" + Repeated("\u00FC", 40) + "/DOOR.CFG", Repeated("\x81", 22) + "/DOOR.CFG"},
    };
    for (const auto &Case : Cases)
        for (const std::string &Text : TextsNaming(Case.Name))
            EXPECT_NE(Text.find(Case.Shown), std::string::npos) << Text;
}

} // namespace
