/*
 * Runs one form over the files in turn, between BeginFile and EndFile, and keeps the worst exit
 * code.
 */
#include "cli/cli_many_files.h"

#include "config/exit_code.h"
#include "config/file_name_match.h"

int RunOnEachFile(const std::vector<std::string> &Files, TFormOutput &Out,
                  const std::function<int(const std::string &FileName)> &Form) {
    // Also the result when Files is empty.
    int Status = ExitCode::Normal;
    for (const auto &Typed : Files) {
        const auto FileName = ResolveConfigFileName(Typed);
        Out.BeginFile(FileName);
        const int Code = Form(FileName);
        Out.EndFile(Code);
        Status = ExitCode::MostSerious(Status, Code);
    }
    Out.Finish();
    return Status;
}
