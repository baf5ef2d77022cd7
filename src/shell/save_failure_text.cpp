#include "shell/save_failure_text.h"

#include "config/shown_name.h"

namespace {

// The box wraps at blanks within rows of 35 columns: a name of at most 34 characters and its
// ":" fit one row, so "Could not save" and the name take two rows at most, leaving a row each
// for the reason and for "The file is unchanged.".
constexpr std::size_t NameRoom = 34;

// The name with its control bytes as \xNN, as every message shows names, and its end kept.
std::string ShortenedName(std::string_view FileName) {
    const std::string Shown = ShownName(FileName);
    if (Shown.size() <= NameRoom)
        return Shown;
    return "..." + Shown.substr(Shown.size() - (NameRoom - 3));
}

} // namespace

std::string SaveFailureText(std::string_view FileName, const TSaveResult &Result) {
    return "Could not save " + ShortenedName(FileName) + ":\n" + Result.Reason() +
           ".\nThe file is unchanged.";
}

std::string ChangedFileText(std::string_view FileName, TFileChange Change) {
    return ShortenedName(FileName) + " was " + ChangedHow(Change) +
           " by another program since it was opened.\nOverwrite it with your edits?";
}
