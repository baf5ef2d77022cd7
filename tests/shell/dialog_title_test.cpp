// The dialog's title given several files: the file and its place, always whole within the frame.
#include <gtest/gtest.h>

#include <string>

#include "shell/dialog_title.h"

namespace {

TEST(DialogTitle, NamesTheFileAndItsPlaceAndKeepsThePlaceWithinTheRoom) {
    const std::string Long = "/srv/bbs/" + std::string(80, 'n') + "/DOOR.CFG";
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
        {"Tesh Door Config", "A\x1b]2;x\x07.CFG", "1 of 2",
         "Tesh Door Config: A\\x1B]2;x\\x07.CFG, 1 of 2"},
        {"Tesh Door Config", Long, "12 of 30",
         "Tesh Door Config: ..." + std::string(34, 'n') + "/DOOR.CFG, 12 of 30"},
        {"Tesh Door Config (read-only)", Long, "3 of 4",
         "Tesh Door Config (read-only): ..." + std::string(24, 'n') + "/DOOR.CFG, 3 of 4"},
    };
    for (const auto &Case : Cases) {
        const auto Title = TitleWithPlace(Case.Title, Case.FileName, Case.Place, 74);
        EXPECT_EQ(Title, Case.Expected);
        EXPECT_LE(Title.size(), 74u) << Title;
    }
}

} // namespace
