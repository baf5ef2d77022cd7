#include "shell/config_app.h"

#include "config/load.h"
#include "config/save.h"
#include "dialog/dialog.h"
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
    // A failed save brings the dialog back with every edit, to save again or cancel.
    while (Desktop->ExecView(Dialog) == cmOK) {
        TDoorConfig Edited = Config;
        ReadConfigDialog(*Dialog, Edited);
        const TSaveResult Saved = SaveDoorConfig(FileName, Edited);
        if (Saved)
            break;
        ShowOverDialog(Dialog, SaveFailureText(FileName, Saved));
    }
}

void TConfigApp::ShowOverDialog(std::unique_ptr<TConfigDialog> &Dialog, std::string_view Error) {
    // The dialog stays in sight behind the error box, as it was when Save was chosen.
    TView *Shown = Desktop->Insert(std::move(Dialog));
    MessageBox(Error, mfError | mfOKButton);
    Dialog.reset(static_cast<TConfigDialog *>(Desktop->Remove(Shown).release()));
}
