#include "shell/save_failure_text.h"

namespace {

// "Could not save " and the name wrap into the first two rows of 35 columns.
constexpr std::size_t NameRoom = 50;

std::string ShownName(std::string_view FileName) {
    if (FileName.size() <= NameRoom)
        return std::string(FileName);
    return "..." + std::string(FileName.substr(FileName.size() - (NameRoom - 3)));
}

} // namespace

std::string SaveFailureText(std::string_view FileName, const TSaveResult &Result) {
    return "Could not save " + ShownName(FileName) + ":\n" + Result.Reason() +
           ".\nThe file is unchanged.";
}
