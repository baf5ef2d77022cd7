// --set FIELD=VALUE... FILE...: each file's settings changed as typing would change them, and
// saved as "Save & Exit" saves.
#include <string>

#include "charset/locale.h"
#include "cli/cli_fields.h"
#include "cli/cli_forms.h"
#include "cli/cli_inspect.h"
#include "cli/cli_many_files.h"
#include "cli/cli_print.h"
#include "cli/cli_set.h"
#include "cli/cli_set_plan.h"
#include "cli/cli_streams.h"
#include "config/exit_code.h"
#include "config/load_report.h"
#include "config/save.h"
#include "config/shown_name.h"
#include "posix/file_error.h"

namespace {

// The exit code of a save that did not happen because Operation failed for Why, after its
// message: a refused access is the same code as when opening the file.
int SaveFailed(const std::string &FileName, std::string_view Operation,
               const std::error_code &Why) {
    WriteErrorLine("teshcfg: cannot save " + ShownName(FileName) + " (" + std::string(Operation) +
                   " failed): " + Why.message() + "; the file is unchanged");
    return IsAccessRefusal(Why) ? ExitCode::AccessDenied : ExitCode::WriteError;
}

int SaveFailed(const std::string &FileName, const TSaveResult &Saved) {
    if (Saved.Change == TFileChange::None)
        return SaveFailed(FileName, Saved.Operation, Saved.Error);
    WriteErrorLine("teshcfg: cannot save " + ShownName(FileName) + ": it was " +
                   ChangedHow(Saved.Change) +
                   " by another program since it was read; nothing was written");
    return ExitCode::WriteError;
}

TValueBytes ValueBytes(bool Raw, bool Utf8) {
    return Raw ? TValueBytes::FileBytes : Utf8 ? TValueBytes::Utf8 : TValueBytes::Ascii;
}

// A refused value as "teshcfg: FILE:LINE: Field: message", or "teshcfg: FILE: Name: message"
// for a name that is no field.
std::string RefusalLine(const std::string &FileName, const TRefusal &Refusal) {
    const auto *Rule = FindFieldRule(Refusal.Field);
    return "teshcfg: " + ShownName(FileName) +
           (Rule ? ":" + std::to_string(Rule->Line) : std::string()) + ": " + Refusal.Field + ": " +
           Refusal.Message;
}

// Prints the refusals, each naming FileName; the exit code of a refused --set.
int Refused(const std::string &FileName, const std::vector<TRefusal> &Refusals) {
    for (const auto &Refusal : Refusals)
        WriteErrorLine(RefusalLine(FileName, Refusal));
    return ExitCode::Refused;
}

// Utf8: whether the values given and everything printed speak UTF-8. Stale: the temporary files
// of killed saves, found once per folder for all the files of the run.
int Set(const TCliRequest &Request, const std::string &FileName, bool Utf8, TFormOutput &Out,
        TStaleTemporaries &Stale) {
    const auto &Assignments = Request.Assignments;
    TFileLocation At;
    if (const auto Why = TFileLocation::Resolve(FileName, At)) {
        WriteErrorLine(OpenFailureMessage(FileName, "open", Why));
        return OpenFailureExitCode(Why);
    }
    // Held from before loading until the new file is in place, so that runs at the same time
    // take turns and the changes of each survive.
    if (At.Lock() == TLockOutcome::TimedOut)
        return SaveFailed(FileName, "lock", TFileError::LockTimedOut);
    int Code = 0;
    const auto Inspected = Inspect(FileName, Code, &At);
    if (!Inspected)
        return Code;
    auto Values = DialogValuesOf(Inspected->Config);
    auto Refusals = ApplyAssignments(Assignments, Values, ValueBytes(Request.Raw, Utf8));
    if (Refusals.empty())
        Refusals = SaveRefusals(Values);
    if (!Refusals.empty())
        return Refused(FileName, Refusals);
    const auto Record = ReadBack(Values, Inspected->Config);
    const TSetPlan Plan(FileName, At, Inspected->Identity, Inspected->File, Record, Assignments);
    WriteErr(Plan.LoadingWarnings(Utf8));
    const bool Saves = !Request.DryRun && !Plan.Unchanged();
    if (Saves) {
        const auto Saved = SaveDoorConfig(Inspected->Identity, Record, TIfChanged::Refuse, &At,
                                          Request.Backup ? TBackup::Keep : TBackup::None, &Stale);
        if (!Saved)
            return SaveFailed(FileName, Saved);
    }
    // Nothing when the file already held the bytes saving writes.
    if (Request.DryRun || Request.Changed)
        Out.Lines(Plan.ChangeLines(BytesForOutput(Request.Raw, Utf8)));
    if (std::error_code Reason; !OutputWritten(Reason)) {
        if (!Saves) {
            OutputFailed(Reason);
            return ExitCode::WriteError;
        }
        // The file is saved: a script must not read the file as unchanged.
        WriteErrorLine("teshcfg: " + ShownName(FileName) +
                       ": saved, but the list of changes could not be written to the output: " +
                       Reason.message());
        return ExitCode::SavedOutputLost;
    }
    return ExitCode::Normal;
}

} // namespace

int RunSet(const TCliRequest &Request, TFormOutput &Out, TEditFiles /*EditFiles*/) {
    // Asked once, so that the values given and everything printed speak the same characters.
    // With --raw the values given and printed are the file's bytes, in every locale.
    const bool Utf8 = !Request.Raw && EnvironmentIsUtf8();
    // A name or value no file can make right is the command line's fault: refused before any
    // file is opened, whatever the files are, with the words a readable file would get.
    const auto Refusals = CommandLineRefusals(Request.Assignments, ValueBytes(Request.Raw, Utf8));
    TStaleTemporaries Stale;
    return RunOnEachFile(Request.Files, Out, [&](const std::string &FileName) {
        return Refusals.empty() ? Set(Request, FileName, Utf8, Out, Stale)
                                : Refused(FileName, Refusals);
    });
}
