#include "cli/cli.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "charset/locale.h"
#include "cli/cli_check.h"
#include "cli/cli_diff.h"
#include "cli/cli_fields.h"
#include "cli/cli_file_output.h"
#include "cli/cli_help.h"
#include "cli/cli_json.h"
#include "cli/cli_many_files.h"
#include "cli/cli_parse.h"
#include "cli/cli_print.h"
#include "cli/cli_set.h"
#include "cli/cli_set_plan.h"
#include "config/config.h"
#include "posix/file_error.h"

namespace {

void Write(std::FILE *Stream, std::string_view Text) {
    std::fwrite(Text.data(), 1, Text.size(), Stream);
}

void Error(std::string_view Line) {
    Write(stderr, std::string(Line) + "\n");
}

// A file as read for the forms that only look at it, and the record it loads as.
struct TInspected {
    TDoorConfigFile File;
    TDoorConfig Config;
    TFileIdentity Identity;
};

// Loads the file without creating or changing it. Nothing after reporting a failure, with the
// exit code in Code. At: the file's location, already resolved (and locked) by --set, where a
// file that does not exist gives the defaults.
std::optional<TInspected> Inspect(const std::string &FileName, int &Code,
                                  const TFileLocation *At = nullptr) {
    if (const auto Ambiguous = AmbiguousNameMessage(FileName)) {
        Error(*Ambiguous);
        Code = ExitCode::PathNotFound;
        return std::nullopt;
    }
    TInspected Inspected;
    const auto Result =
        At ? ReadDoorConfigFile(*At, Inspected.File) : ReadDoorConfigFile(FileName, Inspected.File);
    Inspected.Identity = Result.Identity;
    if (At && Result.Status == TLoadStatus::CannotOpen &&
        Result.Error == std::errc::no_such_file_or_directory)
        return Inspected;
    if (!Result.Loaded()) {
        Error(LoadFailureMessage(FileName, Result));
        Code = LoadFailureExitCode(Result);
        return std::nullopt;
    }
    Inspected.Config = NormaliseDoorConfig(Inspected.File.Lines);
    return Inspected;
}

int Print(const TCliRequest &Request, const std::string &FileName, TFormOutput &Out) {
    int Code = 0;
    const auto Inspected = Inspect(FileName, Code);
    if (!Inspected)
        return Code;
    if (Request.Json)
        Out.Record(Inspected->Config);
    else
        Out.Lines(
            PrintedRecord(Inspected->Config, BytesForOutput(Request.Raw, EnvironmentIsUtf8())));
    return ExitCode::Normal;
}

int Get(const TCliRequest &Request, const TFieldRule &Rule, const std::string &FileName,
        TFormOutput &Out) {
    int Code = 0;
    const auto Inspected = Inspect(FileName, Code);
    if (!Inspected)
        return Code;
    Out.Lines(
        PrintedField(Inspected->Config, Rule, BytesForOutput(Request.Raw, EnvironmentIsUtf8())));
    return ExitCode::Normal;
}

// The findings' lines begin with the file's name already, given one file or several.
int Check(const TCliRequest &Request, const std::string &FileName, TFormOutput &Out) {
    int Code = 0;
    const auto Inspected = Inspect(FileName, Code);
    if (!Inspected)
        return Code;
    const auto Findings = CheckDoorConfig(Inspected->File);
    if (Request.Json)
        Out.Findings(Findings);
    else
        for (const bool Glyphs = EnvironmentIsUtf8(); const auto &Finding : Findings)
            Write(stdout, FindingLine(FileName, Finding, Glyphs));
    // Notes are printed too, but only a problem fails the check.
    return HasProblem(Findings) ? ExitCode::Refused : ExitCode::Normal;
}

// The exit code of a save that did not happen because Operation failed for Why, after its
// message: a refused access is the same code as when opening the file.
int SaveFailed(const std::string &FileName, std::string_view Operation,
               const std::error_code &Why) {
    Error("teshcfg: cannot save " + ShownName(FileName) + " (" + std::string(Operation) +
          " failed): " + Why.message() + "; the file is unchanged");
    return IsAccessRefusal(Why) ? ExitCode::AccessDenied : ExitCode::WriteError;
}

int SaveFailed(const std::string &FileName, const TSaveResult &Saved) {
    if (Saved.Change == TFileChange::None)
        return SaveFailed(FileName, Saved.Operation, Saved.Error);
    Error("teshcfg: cannot save " + ShownName(FileName) + ": it was " + ChangedHow(Saved.Change) +
          " by another program since it was read; nothing was written");
    return ExitCode::WriteError;
}

// A refused value as "teshcfg: FILE:LINE: Field: message", or "teshcfg: FILE: Name: message"
// for a name that is no field.
std::string RefusalLine(const std::string &FileName, const TRefusal &Refusal) {
    const auto *Rule = FindFieldRule(Refusal.Field);
    return "teshcfg: " + ShownName(FileName) +
           (Rule ? ":" + std::to_string(LineOfField(*Rule)) : std::string()) + ": " +
           Refusal.Field + ": " + Refusal.Message;
}

// Whether everything written to standard output reached it; Reason says why not.
bool OutputWritten(std::error_code &Reason) {
    const bool Flushed = std::fflush(stdout) == 0;
    Reason = Flushed ? SystemError(EIO) : LastError();
    return Flushed && !std::ferror(stdout);
}

void OutputFailed(const std::error_code &Reason) {
    Error("teshcfg: cannot write the output: " + Reason.message());
}

// Stale: the temporary files of killed saves, found once per folder for all the files of the run.
int Set(const TCliRequest &Request, const std::string &FileName, TFormOutput &Out,
        TStaleTemporaries &Stale) {
    const auto &Assignments = Request.Assignments;
    TFileLocation At;
    if (const auto Why = TFileLocation::Resolve(FileName, At)) {
        Error(OpenFailureMessage(FileName, "open", Why));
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
    // Asked once, so that the values given and everything printed speak the same characters.
    // With --raw the values given and printed are the file's bytes, in every locale.
    const bool Utf8 = !Request.Raw && EnvironmentIsUtf8();
    const auto Bytes = Request.Raw ? TValueBytes::FileBytes
                       : Utf8      ? TValueBytes::Utf8
                                   : TValueBytes::Ascii;
    auto Values = DialogValuesOf(Inspected->Config);
    auto Refusals = ApplyAssignments(Assignments, Values, Bytes);
    if (Refusals.empty())
        Refusals = SaveRefusals(Values);
    for (const auto &Refusal : Refusals)
        Error(RefusalLine(FileName, Refusal));
    if (!Refusals.empty())
        return ExitCode::Refused;
    const auto Record = ReadBack(Values, Inspected->Config);
    const TSetPlan Plan(FileName, At, Inspected->File, Record, Assignments);
    Write(stderr, Plan.LoadingWarnings(Utf8));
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
        Error("teshcfg: " + ShownName(FileName) +
              ": saved, but the list of changes could not be written to the output: " +
              Reason.message());
        return ExitCode::SavedOutputLost;
    }
    return ExitCode::Normal;
}

// --diff A B: both files are read, so that a failure of each is reported.
int Diff(const TCliRequest &Request) {
    int CodeA = 0, CodeB = 0;
    const auto A = Inspect(ResolveConfigFileName(Request.Files[0]), CodeA);
    const auto B = Inspect(ResolveConfigFileName(Request.Files[1]), CodeB);
    if (!A || !B)
        return ExitCode::MostSerious(CodeA, CodeB);
    const auto Differences = DifferingFields(A->Config, B->Config);
    Write(stdout, Request.Json ? JsonDifferences(Differences)
                               : DifferenceLines(Differences,
                                                 BytesForOutput(Request.Raw, EnvironmentIsUtf8())));
    return Differences.empty() ? ExitCode::Normal : ExitCode::Differ;
}

} // namespace

bool IsOption(std::string_view FirstArgument) {
    return FirstArgument.starts_with('-') && FirstArgument != "-";
}

namespace {

// A script must not take a lost output for a result: output that could not be written (a full
// disk) fails the run, as a failed save does. --set sees to its own output.
// Lost: why output already failed to be written, when it did (the stream keeps only that it did).
int WithOutputWritten(int Code, const std::error_code &Lost) {
    if (std::error_code Reason; !OutputWritten(Reason)) {
        OutputFailed(Lost ? Lost : Reason);
        return ExitCode::WriteError;
    }
    return Code;
}

int RunForm(const TCliRequest &Request, TFormOutput &Out, TEditFile EditFile) {
    // Each file of the form on its own, in the order given.
    const auto OnEachFile = [&Request, &Out](auto Form) {
        return RunOnEachFile(Request.Files, Out, [&](const std::string &FileName) {
            return Form(Request, FileName, Out);
        });
    };
    switch (Request.Form) {
    case TCliForm::Help:
        Write(stdout, HelpText());
        return ExitCode::Normal;
    case TCliForm::Version:
        Write(stdout, VersionText());
        return ExitCode::Normal;
    case TCliForm::Print:
        return OnEachFile(Print);
    case TCliForm::Get: {
        // Once, before any file is read.
        const auto *Rule = FindFieldIgnoringCase(Request.Field);
        if (!Rule) {
            Error(UnknownFieldMessage(Request.Field));
            return ExitCode::Refused;
        }
        return OnEachFile([Rule](const TCliRequest &Request, const std::string &FileName,
                                 TFormOutput &Out) { return Get(Request, *Rule, FileName, Out); });
    }
    case TCliForm::Check:
        return OnEachFile(Check);
    case TCliForm::Set: {
        TStaleTemporaries Stale;
        return OnEachFile(
            [&Stale](const TCliRequest &Request, const std::string &FileName, TFormOutput &Out) {
                return Set(Request, FileName, Out, Stale);
            });
    }
    case TCliForm::Diff:
        return Diff(Request);
    case TCliForm::Edit:
        break;
    }
    return EditFile(Request.Files.front(), Request.Backup ? TBackup::Keep : TBackup::None);
}

} // namespace

int RunCommandLine(int Argc, char **Argv, TEditFile EditFile, TBackup Backup) {
    const std::vector<std::string_view> Args(Argv + 1, Argv + Argc);
    auto Parsed = ParseCommandLine(Args);
    if (!Parsed.Ok) {
        Error("teshcfg: " + Parsed.Error);
        Error("Try 'teshcfg --help' for more information.");
        return ExitCode::Usage;
    }
    // The environment's default: the forms --backup goes with keep one as if it were given.
    if (Backup == TBackup::Keep &&
        (Parsed.Request.Form == TCliForm::Set || Parsed.Request.Form == TCliForm::Edit))
        Parsed.Request.Backup = true;
    const auto &Request = Parsed.Request;
    TFormOutput Out(Request.Files.size() > 1, Request.Json);
    const int Code = RunForm(Request, Out, EditFile);
    const auto Form = Request.Form;
    return Form == TCliForm::Edit || Form == TCliForm::Set ? Code
                                                           : WithOutputWritten(Code, Out.Lost());
}
