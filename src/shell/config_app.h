#pragma once
// The editor's application: an empty menu bar, the banner desktop and the hint status line.
// Its constructor carries out the whole editing run; the dialog's modal loop is the only
// event loop.

#include <memory>
#include <string>
#include <string_view>

#include "config/door_config.h"
#include "config/load_result.h"
#include "safefile/backup_copy.h"
#include "safefile/file_identity.h"
#include "tv/program.h"

class TConfigDialog;

// The file as it loads now, with its identity: what a merge with another program's change takes.
struct TLoadedNow {
    TDoorConfig Config;
    TFileIdentity Identity;
};

class TConfigApp : public TApplication {
public:
    // Loads FileName, lets the sysop edit it in the configuration dialog and saves it on
    // "Save & Exit" (with Backup Keep, the file saved over is first kept as FILE~). When loading
    // fails nothing is shown: LoadResult says why, for the caller to report once the terminal
    // is given back.
    // Place: where the file stands among several the editor was given ("2 of 8"), for the
    // dialog's title; empty for one file.
    TConfigApp(TDriver &Driver, std::string_view FileName, TBackup Backup = TBackup::None,
               std::string_view Place = {});

    const TLoadResult &LoadResult() const { return Loading; }

    static std::unique_ptr<TDesktop> InitDesktop(TRect R);
    static std::unique_ptr<TStatusLine> InitStatusLine(TRect R);

private:
    void EditConfig(const std::string &FileName);
    // Saves Edited; false when the dialog is to come back: the save failed (the error box has
    // said why), the file was removed since and the sysop chose not to make it anew, or it
    // was changed by another program and the sysop chose neither to overwrite it nor to merge;
    // the box that asks lists the settings in which the file on disk differs from Loaded, the
    // record as loaded, those the sysop changed too first. A merge makes the file as it stands
    // the one loaded (Loaded).
    bool Save(const std::string &FileName, TDoorConfig &Loaded, const TDoorConfig &Edited,
              std::unique_ptr<TConfigDialog> &Dialog);
    // The sysop's edits over the file's new record Now, put into the dialog, checked and saved.
    bool Merge(const std::string &FileName, TDoorConfig &Loaded, const TDoorConfig &Edited,
               TLoadedNow Now, std::unique_ptr<TConfigDialog> &Dialog);
    // Shows a message box of Size over the dialog, which is not running at that moment;
    // returns the box's command.
    static uint16_t ShowOverDialog(std::unique_ptr<TConfigDialog> &Dialog, std::string_view Text,
                                   TPoint Size, uint16_t Options);

    TLoadResult Loading;
    TBackup Backup;
    std::string Place;
};
