#include "config/drop_file_split.h"

#include "config/text_helpers.h"

namespace {

constexpr std::size_t MaxDirLength = 67;
constexpr std::size_t MaxNameLength = 8;
constexpr std::size_t MaxExtLength = 4;

// The length of the directory part: up to and including the last "\" or ":".
std::size_t DirLength(std::string_view Text) {
    const auto Last = Text.find_last_of("\\:");
    return Last == std::string_view::npos ? 0 : Last + 1;
}

bool IsDosFormName(std::string_view Name) {
    const auto Point = Name.find('.');
    return Point != std::string_view::npos && Point >= 1 && Point <= MaxNameLength &&
           Name.size() - Point - 1 == 3 && Name.find('.', Point + 1) == std::string_view::npos;
}

TDropFile DosSplit(std::string_view Line) {
    const auto Dir = Line.substr(0, DirLength(Line));
    const auto Rest = Line.substr(Dir.size());
    const auto Point = Rest.find('.');
    const auto Name = Rest.substr(0, Point).substr(0, MaxNameLength);
    const auto Ext =
        Point == std::string_view::npos ? std::string_view() : Rest.substr(Point, MaxExtLength);
    return {UpperStr(Dir.substr(0, MaxDirLength)), UpperStr(TString255(Name) + Ext)};
}

} // namespace

std::string_view DropFileLineValue(std::string_view Line) {
    auto Value = Line.substr(0, Line.find(';'));
    while (!Value.empty() && Value.back() == ' ')
        Value.remove_suffix(1);
    return Value;
}

TDropFile SplitDropFileLine(std::string_view Line) {
    const auto Value = DropFileLineValue(Line);
    const auto Dir = Value.substr(0, DirLength(Value));
    const auto Rest = Value.substr(Dir.size());
    const auto Name = Rest.substr(0, Rest.find(' '));
    // A blank is one of a DOS-form name's characters ("MY DOOR.SYS"); a name of the DOS form
    // followed by a blank and more is read as DOS reads it too, and so as it is written back.
    if (IsDosFormName(Rest) || IsDosFormName(Name))
        return DosSplit(Line);
    return {UpperStr(Dir), UpperStr(Name)};
}
