#include "shell/config_app.h"

#include "config/load.h"
#include "config/save.h"
#include "dialog/dialog.h"
#include "dialog/dialog_layout.h"
#include "safefile/safe_write.h"
#include "shell/banner_desktop.h"
#include "shell/hint_status_line.h"
#include "shell/save_failure_text.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"

TConfigApp::TConfigApp(TDriver &Driver, std::string_view FileName)
    : TApplication(Driver, TProgInit{&TConfigApp::InitStatusLine, &TApplication::InitMenuBar,
                                     &TConfigApp::InitDesktop}) {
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
    auto Dialog = BuildConfigDialog(Config);
    // Checked as the save checks it, so that the first screen says what Save & Exit would
    // find; the save still tries, and reports as always.
    if (SaveAccessError(Loading.Identity))
        Dialog->Title = ConfigDialogReadOnlyTitle;
    // A save that failed or was held back brings the dialog back with every edit, to save
    // again or cancel.
    while (Desktop->ExecView(Dialog) == cmOK) {
        TDoorConfig Edited = Config;
        ReadConfigDialog(*Dialog, Edited);
        if (Save(FileName, Edited, Dialog))
            break;
    }
}

bool TConfigApp::Save(const std::string &FileName, const TDoorConfig &Edited,
                      std::unique_ptr<TConfigDialog> &Dialog) {
    TSaveResult Saved = SaveDoorConfig(Loading.Identity, Edited);
    if (Saved.Change != TFileChange::None) {
        const auto Answer = ShowOverDialog(Dialog, ChangedFileText(FileName, Saved.Change),
                                           mfConfirmation | mfCancelButton | mfOverwriteButton);
        if (Answer != cmYes)
            return false;
        Saved = SaveDoorConfig(Loading.Identity, Edited, TIfChanged::Overwrite);
    }
    if (!Saved)
        ShowOverDialog(Dialog, SaveFailureText(FileName, Saved), mfError | mfOKButton);
    return Saved.Saved;
}

uint16_t TConfigApp::ShowOverDialog(std::unique_ptr<TConfigDialog> &Dialog, std::string_view Text,
                                    uint16_t Options) {
    // The dialog stays in sight behind the box, as it was when Save was chosen.
    TView *Shown = Desktop->Insert(std::move(Dialog));
    const auto Command = MessageBox(Text, Options);
    Dialog.reset(static_cast<TConfigDialog *>(Desktop->Remove(Shown).release()));
    return Command;
}
