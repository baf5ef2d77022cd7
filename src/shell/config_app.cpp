#include "shell/config_app.h"

#include <algorithm>
#include <optional>

#include "config/load.h"
#include "config/save.h"
#include "dialog/dialog.h"
#include "dialog/dialog_layout.h"
#include "safefile/safe_write.h"
#include "shell/banner_desktop.h"
#include "shell/dialog_title.h"
#include "shell/hint_status_line.h"
#include "shell/made_file_removal.h"
#include "shell/save_failure_text.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"

namespace {

// The record the file at Target loads as now; nothing when no regular file stands there (a
// link is not followed) or it cannot be read.
std::optional<TDoorConfig> LoadedNow(const std::string &Target) {
    TFileLocation At;
    TDoorConfigFile File;
    if (TFileLocation::OfTarget(Target, At) || !ReadDoorConfigFile(At, File).Loaded())
        return std::nullopt;
    return NormaliseDoorConfig(File.Lines);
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
    Loading = LoadDoorConfig(FileName, Config);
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
    // A save that failed or was held back brings the dialog back with every edit, to save
    // again or cancel.
    while (Desktop->ExecView(Dialog) == cmOK) {
        TDoorConfig Edited = Config;
        ReadConfigDialog(*Dialog, Edited);
        if (Save(FileName, Config, Edited, Dialog))
            break;
    }
}

bool TConfigApp::Save(const std::string &FileName, const TDoorConfig &Loaded,
                      const TDoorConfig &Edited, std::unique_ptr<TConfigDialog> &Dialog) {
    TSaveResult Saved =
        SaveDoorConfig(Loading.Identity, Edited, TIfChanged::Refuse, nullptr, Backup);
    if (Saved.Change != TFileChange::None) {
        std::optional<std::vector<TChangedSetting>> Differences;
        if (Saved.Change != TFileChange::Replaced)
            if (const auto Now = LoadedNow(Loading.Identity.Target))
                Differences = FieldDifferences(Loaded, *Now);
        const TBoxMessage Box = ChangedFileBox(
            FileName, Saved.Change, Differences ? &*Differences : nullptr, Desktop->Size);
        // Cancel, the first button, is the default: Enter and Esc keep the other's change.
        const auto Answer = ShowOverDialog(Dialog, Box.Text, Box.Size,
                                           mfConfirmation | mfCancelButton | mfOverwriteButton);
        if (Answer != cmYes)
            return false;
        Saved = SaveDoorConfig(Loading.Identity, Edited, TIfChanged::Overwrite, nullptr, Backup);
    }
    if (!Saved)
        ShowOverDialog(Dialog, SaveFailureText(FileName, Saved), MessageBoxSize,
                       mfError | mfOKButton);
    return Saved.Saved;
}

uint16_t TConfigApp::ShowOverDialog(std::unique_ptr<TConfigDialog> &Dialog, std::string_view Text,
                                    TPoint Size, uint16_t Options) {
    // The dialog stays in sight behind the box, as it was when Save was chosen.
    TView *Shown = Desktop->Insert(std::move(Dialog));
    const auto Command = MessageBox(Size, Text, Options);
    Dialog.reset(static_cast<TConfigDialog *>(Desktop->Remove(Shown).release()));
    return Command;
}
