#include "shell/save_failure_text.h"

#include <algorithm>

#include "shell/screen_name.h"
#include "tv/message_box.h"
#include "tv/static_text.h"

namespace {

// The plain box, and the least the box listing the settings is.
constexpr TPoint PlainBox = MessageBoxSize;

constexpr std::string_view Question = "Overwrite it with your edits?";

// "DOOR.CFG was changed by another program since it was opened", without its full stop.
std::string ChangedSentence(std::string_view FileName, TFileChange Change) {
    return ScreenNameEnd(FileName, BoxNameRoom) + " was " + ChangedHow(Change) +
           " by another program since it was opened";
}

// The rows between the sentence and the question: as many settings as FreeRows holds, then
// "and N more"; where a single row is free (or none), only how many settings differ.
std::vector<std::string> ListedRows(const std::vector<TChangedSetting> &Differences, int TextWidth,
                                    int FreeRows) {
    if (Differences.empty())
        return {"Every setting is as it was loaded."};
    const int Count = static_cast<int>(Differences.size());
    if (Count > 1 && FreeRows < 2)
        return {"  " + std::to_string(Count) + " settings differ"};
    const int Listed = FreeRows >= Count || Count == 1 ? Count : FreeRows - 1;
    std::vector<std::string> Listing;
    Listing.reserve(static_cast<std::size_t>(Listed) + 1);
    for (int I = 0; I < Listed; ++I)
        Listing.push_back(DifferenceRow(Differences[static_cast<std::size_t>(I)],
                                        static_cast<std::size_t>(TextWidth)));
    if (Listed < Count)
        Listing.push_back("  and " + std::to_string(Count - Listed) + " more");
    return Listing;
}

} // namespace

int BoxTextRows(std::string_view Text, int Width) {
    return static_cast<int>(WrapRows(Text, Width).size());
}

std::string SaveFailureText(std::string_view FileName, const TSaveResult &Result) {
    // The box wraps at blanks within rows of 35 columns: "Could not save" and a name of
    // BoxNameRoom take two rows at most, leaving a row each for the reason and for "The file is
    // unchanged.".
    const std::string_view Failed =
        Result.Operation == BackupOperation ? "Could not back up " : "Could not save ";
    return std::string(Failed) + ScreenNameEnd(FileName, BoxNameRoom) + ":\n" + Result.Reason() +
           ".\nThe file is unchanged.";
}

std::string RemovedFileText(std::string_view FileName) {
    return ScreenNameEnd(FileName, BoxNameRoom) +
           " was removed since it was opened.\nCreate it anew with your edits?";
}

std::string ChangedFileText(std::string_view FileName, TFileChange Change) {
    return ChangedSentence(FileName, Change) + ".\n" + std::string(Question);
}

TBoxMessage ChangedFileBox(std::string_view FileName, TFileChange Change,
                           const std::vector<TChangedSetting> *Differences, TPoint Room) {
    if (Differences == nullptr)
        return {ChangedFileText(FileName, Change), PlainBox};
    const int Width = std::clamp(Room.X, PlainBox.X, WidestBox);
    const int TextWidth = Width - BoxColumnsBesideText;
    std::string Text = ChangedSentence(FileName, Change) + (Differences->empty() ? "." : ":");
    int TextRows = BoxTextRows(Text, TextWidth) + BoxTextRows(Question, TextWidth);
    for (const std::string &Row :
         ListedRows(*Differences, TextWidth, Room.Y - BoxRowsBesideText - TextRows)) {
        Text += "\n" + Row;
        TextRows += BoxTextRows(Row, TextWidth);
    }
    Text += "\n" + std::string(Question);
    return {Text, {Width, std::max(PlainBox.Y, BoxRowsBesideText + TextRows)}};
}
