// The editor, the form no option names: each file given edited in turn, on its own.
#include "cli/cli_forms.h"
#include "config/exit_code.h"

int RunEdit(const TCliRequest &Request, TFormOutput & /*Out*/, TEditFile EditFile) {
    const auto Backup = Request.Backup ? TBackup::Keep : TBackup::None;
    int Status = ExitCode::Normal;
    // A file that cannot be edited is reported by the editor and the next is edited all the
    // same, as the other forms go on after a file that fails.
    for (std::size_t I = 0; I < Request.Files.size(); ++I)
        Status = ExitCode::MostSerious(
            Status, EditFile(Request.Files[I], Backup, {I + 1, Request.Files.size()}));
    return Status;
}
