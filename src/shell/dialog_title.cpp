#include "shell/dialog_title.h"

#include "config/shown_name.h"

std::string TitleWithPlace(std::string_view Title, std::string_view FileName,
                           std::string_view Place, std::size_t Room) {
    if (Place.empty())
        return std::string(Title);
    const std::string Head = std::string(Title) + ": ";
    const std::string Tail = ", " + std::string(Place);
    std::string Name = ShownName(FileName);
    constexpr std::string_view Cut = "...";
    const std::size_t NameRoom = Room > Head.size() + Tail.size() + Cut.size() + 1
                                     ? Room - Head.size() - Tail.size()
                                     : Cut.size() + 1;
    if (Name.size() > NameRoom)
        Name = std::string(Cut) + Name.substr(Name.size() - (NameRoom - Cut.size()));
    return Head + Name + Tail;
}
