#include "config/drop_file_split.h"

#include "config/text_helpers.h"

namespace {

constexpr std::size_t MaxDirLength = 67;

// The length of the directory part: up to and including the last "\" or ":".
std::size_t DirLength(std::string_view Text) {
    const auto Last = Text.find_last_of("\\:");
    return Last == std::string_view::npos ? 0 : Last + 1;
}

// The name after a directory of DirEnd characters: up to the first ";", trailing blanks removed.
std::string_view NameAfter(std::string_view Line, std::size_t DirEnd) {
    auto Name = Line.substr(DirEnd);
    Name = Name.substr(0, Name.find(';'));
    while (!Name.empty() && Name.back() == ' ')
        Name.remove_suffix(1);
    return Name;
}

} // namespace

std::string_view DropFileLineValue(std::string_view Line) {
    const auto Dir = DirLength(Line);
    return Line.substr(0, Dir + NameAfter(Line, Dir).size());
}

TDropFile SplitDropFileLine(std::string_view Line) {
    const auto Dir = DirLength(Line);
    return {UpperStr(Line.substr(0, std::min(Dir, MaxDirLength))), UpperStr(NameAfter(Line, Dir))};
}
