/*
 * Maps a help context number to its hint by a linear search of a constant table. The views
 * returned point at string literals, so they stay valid for the whole run.
 */
#include "shell/hint_table.h"

#include <array>
#include <utility>

namespace {

// The count must follow the rows: a row too many does not compile, and one too few leaves an entry
// of context 0 with an empty text.
constexpr std::array<std::pair<uint16_t, std::string_view>, 19> Hints{{
    {9001, "The name of your BBS"},
    {9002, "Type the sysop's first name."},
    {9003, "The sysop's Last name (or blank if no last name used)"},
    {9005, "The path to the drop file. Leave blank for current dir"},
    {9006, "The name of the drop file. Hit the down arrow for list."},
    {9007, "The list of dropfiles"},
    {9008, "Prevent any door sounds on the sysop computer"},
    {9009, "Echos door sounds on the sysop's computer"},
    {9010, "Lock the baud rate. Recommended for high speed modems"},
    {9011, "Do not lock the baud rate."},
    {9012, "The max # of minutes a user can spend in the door."},
    {9013, "# of minutes of inactivity before closing the door (0 = NEVER)."},
    {9014, "Override the normal IRQ and port address settings"},
    {9015, "Use the standard IRQ and port address"},
    {9016, "Override IRQ value to use"},
    {9017, "Comm Port address location in 4 digit hexadecimal format."},
    {9018, "The number of guesses allowed per day."},
    {9019, "Should correct guesses count against total guesses?"},
    {9023, "The security level of the SYSOP."},
}};

} // namespace

std::string_view HintText(uint16_t HelpCtx) {
    for (const auto &[Ctx, Text] : Hints)
        if (Ctx == HelpCtx)
            return Text;
    // Contexts without a row, such as 9004 or 9020, get an empty hint, not an error.
    return {};
}
