#pragma once
// The error box's text when the configuration file could not be saved.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "safefile/backup_copy.h"
#include "safefile/file_identity.h"
#include "safefile/save_result.h"
#include "shell/field_differences.h"
#include "tv/objects.h"

// Names the file (a long name by its end), gives the system's reason on a row of its own, and
// says that the file on disk is as it was; fits the error box's four rows of 35 columns. A save
// held back because its backup could not be made says "Could not back up" instead of "save".
std::string SaveFailureText(std::string_view FileName, const TSaveResult &Result);

// The confirmation box's text when another program changed, replaced or created the file since
// it was opened: names the file (a long name by its end) and asks whether to overwrite it; fits
// the box's four rows of 35 columns.
std::string ChangedFileText(std::string_view FileName, TFileChange Change);

// The confirmation box's text when the file was removed since it was opened: names the file (a
// long name by its end) and asks whether to create it anew; fits the box's four rows.
std::string RemovedFileText(std::string_view FileName);

// A message box's text and size.
struct TBoxMessage {
    std::string Text;
    TPoint Size;
};

// What the boxes that list settings share: the widest they grow to (wide enough for the sentence
// about a name of eight characters such as DOOR.CFG on one row), the rows and columns of a box
// that are not its text (the frame, a blank row above the text, the buttons' two rows, and the
// margins beside the text), and the room for the file's name: a name of at most 34 characters
// and its ":" fit one row of the plain box's 35 columns.
inline constexpr int WidestBox = 66;
inline constexpr int BoxRowsBesideText = 5, BoxColumnsBesideText = 5;
inline constexpr std::size_t BoxNameRoom = 34;

// The rows Text takes in a box whose text is Width columns wide.
int BoxTextRows(std::string_view Text, int Width);

// The confirmation box for a file another program changed or created since it was opened, on a
// desktop of Room: the sentence of ChangedFileText, then the settings whose value on disk
// differs from the one loaded (Differences), a row each, as many as the box's rows hold within
// Room and then "and N more" (or, with a single row free, "N settings differ"), then the
// question. The box grows to 66 columns and as many rows as the list needs, never below the
// plain box's 40 x 9, and never above Room where Room holds the sentence, a row of the list and
// the question. Without Differences (the name holds no regular file now, or it cannot be read)
// it is ChangedFileText in the plain box.
TBoxMessage ChangedFileBox(std::string_view FileName, TFileChange Change,
                           const std::vector<TChangedSetting> *Differences, TPoint Room);
