// The rooms of src/ and what each may include, as docs/architecture.md has them: every include
// of a project header goes down this table, a room that knows only the C++ library includes no
// system header, and only the terminal platform sees ncursesw. A new room, or an include the
// table does not allow, fails here until the table (and the page) says where it belongs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SourceDir = fs::path(TESHCFG_SOURCE_DIR) / "src";

struct TRoom {
    // The rooms the room's files may include besides their own.
    std::vector<std::string> MayInclude;
    bool CppOnly = false; // the C++ library only: no system header of C or POSIX
};

// Bottom to top, as the page's table.
const std::map<std::string, TRoom> Rooms = {
    {"charset", {{}, true}},
    {"posix", {{}}},
    {"safefile", {{"posix"}}},
    {"config", {{"safefile", "posix", "charset"}}},
    {"tv", {{}, true}},
    {"tv/platform", {{"tv", "charset", "posix"}}},
    {"fields", {{"config"}}},
    {"dialog", {{"tv", "config", "fields"}}},
    {"cli", {{"config", "safefile", "posix", "charset", "fields"}}},
    {"shell", {{"charset", "posix", "safefile", "config", "tv", "fields", "dialog", "cli"}}},
};

// Single files that may include more than their room: the one that makes the real terminal.
const std::map<std::string, std::vector<std::string>> FileExceptions = {
    {"shell/entry.cpp", {"tv/platform"}},
};

// The system headers of ncursesw, which only the terminal platform includes.
bool IsCursesHeader(const std::string &Header) {
    return Header == "curses.h" || Header == "term.h" || Header.starts_with("ncurses");
}

std::string RoomOf(const std::string &Path) { // "tv/platform/x.h" -> "tv/platform"
    const auto Slash = Path.rfind('/');
    return Slash == std::string::npos ? "" : Path.substr(0, Slash);
}

struct TInclude {
    std::string File; // relative to src/
    int Line;
    std::string Header;
    bool System; // <...> rather than "..."
};

std::vector<TInclude> IncludesUnder(const fs::path &Dir) {
    std::vector<TInclude> Found;
    for (const auto &Entry : fs::recursive_directory_iterator(Dir)) {
        const auto Extension = Entry.path().extension();
        if (!Entry.is_regular_file() || (Extension != ".cpp" && Extension != ".h"))
            continue;
        std::ifstream In(Entry.path());
        std::string Text;
        for (int Line = 1; std::getline(In, Text); ++Line) {
            const auto Start = Text.find_first_not_of(" \t");
            if (Start == std::string::npos || Text.compare(Start, 1, "#") != 0)
                continue;
            const auto Word = Text.find("include", Start);
            const auto Open = Text.find_first_of("\"<", Word);
            if (Word == std::string::npos || Open == std::string::npos)
                continue;
            const auto Close = Text.find(Text[Open] == '"' ? '"' : '>', Open + 1);
            if (Close == std::string::npos)
                continue;
            Found.push_back({fs::relative(Entry.path(), Dir).generic_string(), Line,
                             Text.substr(Open + 1, Close - Open - 1), Text[Open] == '<'});
        }
    }
    std::sort(Found.begin(), Found.end(), [](const TInclude &A, const TInclude &B) {
        return std::tie(A.File, A.Line) < std::tie(B.File, B.Line);
    });
    return Found;
}

bool Allowed(const std::vector<std::string> &List, const std::string &Header) {
    return std::find(List.begin(), List.end(), RoomOf(Header)) != List.end();
}

TEST(RoomIncludes, EveryIncludeGoesDownTheTable) {
    const auto Includes = IncludesUnder(SourceDir);
    ASSERT_GT(Includes.size(), 100u) << "no sources found under " << SourceDir;
    for (const TInclude &I : Includes) {
        const std::string Room = RoomOf(I.File);
        const auto Found = Rooms.find(Room);
        ASSERT_NE(Found, Rooms.end())
            << "src/" << Room << " is no room of the table: add it to docs/architecture.md "
            << "and to this test";
        const std::string Where = "src/" + I.File + ":" + std::to_string(I.Line) + " includes " +
                                  (I.System ? "<" + I.Header + ">" : "\"" + I.Header + "\"");
        if (I.System) {
            const bool Cxx = I.Header.find('.') == std::string::npos;
            EXPECT_TRUE(!Found->second.CppOnly || Cxx)
                << Where << ": src/" << Room << " uses the C++ library only";
            EXPECT_TRUE(!IsCursesHeader(I.Header) || Room == "tv/platform")
                << Where << ": only tv/platform uses ncursesw";
            continue;
        }
        const std::string Target = RoomOf(I.Header);
        EXPECT_FALSE(Target.empty()) << Where << ": name the header with its room";
        if (Target == Room)
            continue;
        const auto Exception = FileExceptions.find(I.File);
        const bool ByException =
            Exception != FileExceptions.end() && Allowed(Exception->second, I.Header);
        EXPECT_TRUE(Allowed(Found->second.MayInclude, I.Header) || ByException)
            << Where << ": src/" << Room << " may not include src/" << Target;
    }
}

// Every folder of src/ with sources is a room of the table, and the page's table lists the
// rooms of this one.
TEST(RoomIncludes, TheTableNamesEveryRoom) {
    std::set<std::string> Folders;
    for (const auto &Entry : fs::recursive_directory_iterator(SourceDir)) {
        if (Entry.is_regular_file() && Entry.path().extension() == ".cpp")
            Folders.insert(fs::relative(Entry.path().parent_path(), SourceDir).generic_string());
    }
    std::set<std::string> Listed;
    for (const auto &[Room, Rule] : Rooms)
        Listed.insert(Room);
    EXPECT_EQ(Folders, Listed);

    std::ifstream Page(fs::path(TESHCFG_SOURCE_DIR) / "docs" / "architecture.md");
    ASSERT_TRUE(Page) << "docs/architecture.md";
    std::set<std::string> OnThePage;
    for (std::string Line; std::getline(Page, Line);) {
        if (Line.starts_with("| `src/"))
            OnThePage.insert(Line.substr(7, Line.find('`', 7) - 7));
    }
    EXPECT_EQ(OnThePage, Listed);
}

} // namespace
