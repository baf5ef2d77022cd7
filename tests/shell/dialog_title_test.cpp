// The dialog's title given several files: the file and its place, always whole within the frame.
#include <gtest/gtest.h>

#include <string>

#include "shell/dialog_title.h"

namespace {

TEST(DialogTitle, NamesTheFileAndItsPlaceAndKeepsThePlaceWithinTheRoom) {
    const std::string Long = "/srv/bbs/" + std::string(80, 'n') + "/DOOR.CFG";
    std::string LongUtf8 = "/srv/bbs/";
    for (int I = 0; I < 80; ++I)
        LongUtf8 += "\u00FC";
    LongUtf8 += "/DOOR.CFG";
    struct TCase {
        std::string_view Title;
        std::string FileName;
        std::string_view Place;
        std::string Expected;
    };
    const TCase Cases[] = {
        {"Tesh Door Config", "DOOR.CFG", "", "Tesh Door Config"}, // one file: as ever
        {"Tesh Door Config", "node2/DOOR.CFG", "2 of 8",
         "Tesh Door Config: node2/DOOR.CFG, 2 of 8"},
        // In code page 437, one cell a character; one "?" for each the screen cannot draw.
        {"Tesh Door Config", "\u00DCnterordner/DOOR.CFG", "1 of 2",
         "Tesh Door Config: \x9Anterordner/DOOR.CFG, 1 of 2"},
        {"Tesh Door Config", "n\u0153ud/DOOR.CFG", "2 of 8",
         "Tesh Door Config: n?ud/DOOR.CFG, 2 of 8"},
        {"Tesh Door Config", "A\x1b]2;x\x07.CFG", "1 of 2",
         "Tesh Door Config: A?]2;x?.CFG, 1 of 2"},
        {"Tesh Door Config", Long, "12 of 30",
         "Tesh Door Config: ..." + std::string(34, 'n') + "/DOOR.CFG, 12 of 30"},
        {"Tesh Door Config (read-only)", Long, "3 of 4",
         "Tesh Door Config (read-only): ..." + std::string(24, 'n') + "/DOOR.CFG, 3 of 4"},
        // Cut by characters, not by their bytes in UTF-8.
        {"Tesh Door Config", LongUtf8, "12 of 30",
         "Tesh Door Config: ..." + std::string(34, '\x81') + "/DOOR.CFG, 12 of 30"},
    };
    for (const auto &Case : Cases) {
        const auto Title = TitleWithPlace(Case.Title, Case.FileName, Case.Place, 74);
        EXPECT_EQ(Title, Case.Expected);
        EXPECT_LE(Title.size(), 74u) << Title;
    }
}

} // namespace
