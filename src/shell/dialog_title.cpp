#include "shell/dialog_title.h"

#include "shell/screen_name.h"

std::string TitleWithPlace(std::string_view Title, std::string_view FileName,
                           std::string_view Place, std::size_t Room) {
    if (Place.empty())
        return std::string(Title);
    const std::string Head = std::string(Title) + ": ";
    const std::string Tail = ", " + std::string(Place);
    // At least the cut and one character of the name, however little room the frame leaves.
    constexpr std::size_t Least = 4;
    const std::size_t NameRoom =
        Room > Head.size() + Tail.size() + Least ? Room - Head.size() - Tail.size() : Least;
    return Head + ScreenNameEnd(FileName, NameRoom) + Tail;
}
