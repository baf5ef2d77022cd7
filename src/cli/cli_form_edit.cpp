// The editor, the form of no option: "-- FILE" and "--backup FILE".
#include "cli/cli_forms.h"

int RunEdit(const TCliRequest &Request, TFormOutput & /*Out*/, TEditFile EditFile) {
    return EditFile(Request.Files.front(), Request.Backup ? TBackup::Keep : TBackup::None);
}
