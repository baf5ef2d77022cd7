#include "shell/config_app.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

#include "config/load.h"
#include "config/save.h"
#include "dialog/dialog.h"
#include "dialog/dialog_layout.h"
#include "fields/read_back.h"
#include "safefile/safe_write.h"
#include "shell/banner_desktop.h"
#include "shell/dialog_title.h"
#include "shell/hint_status_line.h"
#include "shell/load_findings_box.h"
#include "shell/made_file_removal.h"
#include "shell/save_failure_text.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"

namespace {

// The file at Target as it loads now, with its identity; nothing when no regular file stands
// there (a link is not followed) or it cannot be read.
std::optional<TLoadedNow> LoadedNow(const std::string &Target) {
    TFileLocation At;
    TDoorConfigFile File;
    if (TFileLocation::OfTarget(Target, At))
        return std::nullopt;
    auto Read = ReadDoorConfigFile(At, File);
    if (!Read.Loaded())
        return std::nullopt;
    return TLoadedNow{NormaliseDoorConfig(File.Lines), std::move(Read.Identity)};
}

// Whether the file loaded as Loaded is gone since: its folder is still the one it was loaded
// from, and its name there holds nothing.
bool RemovedSince(const TFileIdentity &Loaded) {
    TFileLocation At;
    bool SameFolder = false;
    struct stat Info {};
    return Loaded.Existed && !TFileLocation::OfTarget(Loaded.Target, At) &&
           !IsLoadedFolder(Loaded, At.Dir(), SameFolder) && SameFolder &&
           ::fstatat(At.Dir(), At.Name().c_str(), &Info, AT_SYMLINK_NOFOLLOW) != 0 &&
           errno == ENOENT;
}

// What "Save & Exit" writes of Loaded without an edit: what the sysop changed is what differs
// from it.
TDoorConfig Untouched(const TDoorConfig &Loaded) {
    return ReadBack(DialogValuesOf(Loaded), Loaded);
}

} // namespace

TConfigApp::TConfigApp(TDriver &Driver, std::string_view FileName, TBackup ABackup,
                       std::string_view APlace)
    : TApplication(Driver, TProgInit{&TConfigApp::InitStatusLine, &TApplication::InitMenuBar,
                                     &TConfigApp::InitDesktop}),
      Backup(ABackup), Place(APlace) {
    EditConfig(std::string(FileName));
}

std::unique_ptr<TDesktop> TConfigApp::InitDesktop(TRect R) {
    R.Grow(0, -1);
    return std::make_unique<TBannerDesktop>(R);
}

std::unique_ptr<TStatusLine> TConfigApp::InitStatusLine(TRect R) {
    R.A.Y = R.B.Y - 1;
    // One definition for every help context and no key items: the line shows only the hint.
    return std::make_unique<THintStatusLine>(R, std::vector<TStatusDef>{{0, 0xFFFF, {}}});
}

void TConfigApp::EditConfig(const std::string &FileName) {
    TDoorConfig Config;
    TDoorConfigFile Read;
    Loading = LoadDoorConfig(FileName, Config, &Read);
    if (!Loading.Loaded())
        return;
    const TMadeFileRemoval Removal(Driver(), Loading);
    auto Dialog = BuildConfigDialog(Config, Desktop->Size.Y);
    // Checked as the save checks it, so that the first screen says what Save & Exit would
    // find; the save still tries, and reports as always.
    if (SaveAccessError(Loading.Identity))
        Dialog->Title = ConfigDialogReadOnlyTitle;
    // The frame keeps its corners and a blank on each side of the title.
    Dialog->Title = TitleWithPlace(Dialog->Title, FileName, Place,
                                   static_cast<std::size_t>(std::max(Dialog->Size.X - 4, 0)));
    // What loading read otherwise than the file stands, on the first screen, before any edit.
    if (Loading.Status == TLoadStatus::Opened)
        if (const TBoxMessage Box = LoadFindingsBox(FileName, CheckDoorConfig(Read), Desktop->Size);
            !Box.Text.empty())
            ShowOverDialog(Dialog, Box.Text, Box.Size, mfWarning | mfOKButton);
    // A save that failed or was held back brings the dialog back with every edit, to save
    // again or cancel.
    while (Desktop->ExecView(Dialog) == cmOK) {
        TDoorConfig Edited = Config;
        ReadConfigDialog(*Dialog, Edited);
        if (Save(FileName, Config, Edited, Dialog))
            break;
    }
}

bool TConfigApp::Save(const std::string &FileName, TDoorConfig &Loaded, const TDoorConfig &Edited,
                      std::unique_ptr<TConfigDialog> &Dialog) {
    TFileIdentity Identity = Loading.Identity;
    // Made anew only when the sysop says so, as a new file is made; Cancel is the default.
    if (RemovedSince(Identity)) {
        if (ShowOverDialog(Dialog, RemovedFileText(FileName), MessageBoxSize,
                           mfConfirmation | mfCancelButton | mfCreateButton) != cmYes)
            return false;
        Identity = MissingFileAt(Identity.Target);
    }
    TSaveResult Saved = SaveDoorConfig(Identity, Edited, TIfChanged::Refuse, nullptr, Backup);
    if (Saved.Change != TFileChange::None) {
        std::optional<TLoadedNow> Now;
        std::optional<std::vector<TChangedSetting>> Differences;
        if (Saved.Change != TFileChange::Replaced)
            if ((Now = LoadedNow(Identity.Target)))
                Differences = MergeDifferences(Loaded, Now->Config, Untouched(Loaded), Edited);
        const TBoxMessage Box = ChangedFileBox(
            FileName, Saved.Change, Differences ? &*Differences : nullptr, Desktop->Size);
        // Cancel, the first button, is the default: Enter and Esc keep the other's change. A
        // merge needs the file's record, which a name holding no regular file has not.
        const auto Answer = ShowOverDialog(Dialog, Box.Text, Box.Size,
                                           mfConfirmation | mfCancelButton | mfOverwriteButton |
                                               (Differences ? mfMergeButton : 0));
        if (Answer == cmMerge)
            return Merge(FileName, Loaded, Edited, std::move(*Now), Dialog);
        if (Answer != cmYes)
            return false;
        Saved = SaveDoorConfig(Identity, Edited, TIfChanged::Overwrite, nullptr, Backup);
    }
    if (!Saved)
        ShowOverDialog(Dialog, SaveFailureText(FileName, Saved), MessageBoxSize,
                       mfError | mfOKButton);
    return Saved.Saved;
}

bool TConfigApp::Merge(const std::string &FileName, TDoorConfig &Loaded, const TDoorConfig &Edited,
                       TLoadedNow Now, std::unique_ptr<TConfigDialog> &Dialog) {
    const TDoorConfig Merged = MergedRecord(Now.Config, Untouched(Loaded), Edited);
    // From now on the file as it stands is the one loaded: a later change is asked about again.
    Loaded = Now.Config;
    Loading.Identity = std::move(Now.Identity);
    LoadConfigDialog(*Dialog, Merged);
    // The merged values go through the checks of "Save & Exit": one the dialog refuses (the
    // other program's, say) is shown, and the dialog comes back to mend it.
    TView *Shown = Desktop->Insert(std::move(Dialog));
    const bool Valid = Shown->Valid(cmOK);
    Dialog.reset(static_cast<TConfigDialog *>(Desktop->Remove(Shown).release()));
    if (!Valid)
        return false;
    TDoorConfig Saved = Loaded;
    ReadConfigDialog(*Dialog, Saved);
    return Save(FileName, Loaded, Saved, Dialog);
}

uint16_t TConfigApp::ShowOverDialog(std::unique_ptr<TConfigDialog> &Dialog, std::string_view Text,
                                    TPoint Size, uint16_t Options) {
    // The dialog stays in sight behind the box, as it was when Save was chosen.
    TView *Shown = Desktop->Insert(std::move(Dialog));
    const auto Command = MessageBox(Size, Text, Options);
    Dialog.reset(static_cast<TConfigDialog *>(Desktop->Remove(Shown).release()));
    return Command;
}
