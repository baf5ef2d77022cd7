/*
 * Converts the name before measuring it, so that Room counts cells: ten characters in Room 8 keep
 * their last five.
 */
#include "shell/screen_name.h"

#include "charset/cp437_text.h"

std::string ScreenNameEnd(std::string_view FileName, std::size_t Room) {
    constexpr std::string_view Cut = "...";
    std::string Name = Utf8ToCp437(FileName);
    if (Name.size() <= Room || Room <= Cut.size())
        return Name;
    return std::string(Cut) + Name.substr(Name.size() - (Room - Cut.size()));
}
