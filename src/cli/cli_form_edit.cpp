// The editor, the form no option names: each file given edited in turn, on its own.
#include "cli/cli_forms.h"
#include "cli/cli_streams.h"
#include "config/exit_code.h"

int RunEdit(const TCliRequest &Request, TFormOutput & /*Out*/, TEditFile EditFile) {
    const auto Backup = Request.Backup ? TBackup::Keep : TBackup::None;
    int Status = ExitCode::Normal;
    // A file that cannot be edited does not stop the next, as with the other forms. What each
    // file has to say comes after the last: on a terminal without a second screen the next
    // file's dialog would draw over it.
    std::string Reports;
    for (std::size_t I = 0; I < Request.Files.size(); ++I) {
        const auto Edited = EditFile(Request.Files[I], Backup, {I + 1, Request.Files.size()});
        Status = ExitCode::MostSerious(Status, Edited.Code);
        Reports += Edited.Report;
    }
    WriteErr(Reports);
    return Status;
}
