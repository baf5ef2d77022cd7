// The editor, the form no option names: each file given edited in turn, on its own.
#include "cli/cli_forms.h"
#include "cli/cli_streams.h"

int RunEdit(const TCliRequest &Request, TFormOutput & /*Out*/, TEditFiles EditFiles) {
    const auto Edited = EditFiles(Request.Files, Request.Backup ? TBackup::Keep : TBackup::None);
    WriteErr(Edited.Report);
    return Edited.Code;
}
