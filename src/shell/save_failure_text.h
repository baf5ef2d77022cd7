#pragma once
// The error box's text when the configuration file could not be saved.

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
