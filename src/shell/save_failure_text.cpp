#include "shell/save_failure_text.h"

std::string SaveFailureText(std::string_view FileName, const TSaveResult &Result) {
    std::string Text = "Could not save ";
    Text.append(FileName);
    Text.append(": ");
    Text.append(Result.Reason());
    Text.append(". The file is unchanged.");
    return Text;
}
