#pragma once
// The bytes of a door configuration file as the door expects them, spelled out here on their
// own so that tests compare the writer's output with the format rather than with itself.

#include <array>
#include <string>
#include <string_view>

inline constexpr std::array<std::string_view, 14> DoorFileComments{
    ";The BBS name",
    ";Sysop's First Name",
    ";Sysop's Last Name",
    ";The dropfile path and name",
    ";Silent local operation?",
    ";Locked baud rate?",
    ";Maximum minutes allowed in door",
    ";minutes of inactivity before door timeouts",
    ";Override interrupt values?",
    ";    override IRQ to use",
    ";    override 4 digit port address in hex",
    ";Sysop security level!",
    ";Total Guesses per day",
    ";Count correct guesses?"};

// The fourteen lines: each value padded with blanks to 35 characters, its comment, CR LF.
inline std::string DoorFileText(const std::array<std::string_view, 14> &Values) {
    std::string Bytes;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        std::string Line(Values[i]);
        if (Line.size() < 35)
            Line.resize(35, ' ');
        Bytes += Line + std::string(DoorFileComments[i]) + "\r\n";
    }
    return Bytes;
}

// The file of a record holding the defaults.
inline std::string DefaultDoorFileText() {
    return DoorFileText(
        {"", "", "", "", "NO", "NO", "65535", "3", "NO", "", "", "255", "5", "YES"});
}
