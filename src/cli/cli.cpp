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
#include "cli/cli_files.h"
#include "cli/cli_help.h"
#include "cli/cli_json.h"
#include "cli/cli_parse.h"
#include "cli/cli_print.h"
#include "cli/cli_set.h"
#include "cli/cli_set_plan.h"
#include "config/config.h"
#include "safefile/file_error.h"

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

// One file of the call. Of several, each output line begins with the file's name and a colon,
// as grep -H writes, and each JSON object names the file.
struct TTarget {
    std::string FileName; // as resolved for opening
    bool OneOfSeveral = false;

    std::string Prefix() const { return OneOfSeveral ? ShownName(FileName) + ":" : ""; }
};

int Print(const TCliRequest &Request, const TTarget &Target) {
    int Code = 0;
    const auto Inspected = Inspect(Target.FileName, Code);
    if (!Inspected)
        return Code;
    if (Request.Json)
        Write(stdout, Target.OneOfSeveral ? JsonRecord(Inspected->Config, Target.FileName)
                                          : JsonRecord(Inspected->Config));
    else
        Write(stdout, Prefixed(PrintedRecord(Inspected->Config,
                                             BytesForOutput(Request.Raw, EnvironmentIsUtf8())),
                               Target.Prefix()));
    return ExitCode::Normal;
}

// The field was found by the caller.
int Get(const TCliRequest &Request, const TTarget &Target) {
    int Code = 0;
    const auto Inspected = Inspect(Target.FileName, Code);
    if (!Inspected)
        return Code;
    const auto *Rule = FindFieldIgnoringCase(Request.Field);
    Write(stdout, Prefixed(PrintedField(Inspected->Config, *Rule,
                                        BytesForOutput(Request.Raw, EnvironmentIsUtf8())),
                           Target.Prefix()));
    return ExitCode::Normal;
}

// Each finding's line begins with the file's name already.
int Check(const TCliRequest &Request, const TTarget &Target) {
    const auto &FileName = Target.FileName;
    int Code = 0;
    const auto Inspected = Inspect(FileName, Code);
    if (!Inspected)
        return Code;
    const auto Findings = CheckDoorConfig(Inspected->File);
    if (Request.Json)
        Write(stdout,
              Target.OneOfSeveral ? JsonFindings(Findings, FileName) : JsonFindings(Findings));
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

int Set(const TCliRequest &Request, const TTarget &Target) {
    const auto &FileName = Target.FileName;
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
                                          Request.Backup ? TBackup::Keep : TBackup::None);
        if (!Saved)
            return SaveFailed(FileName, Saved);
    }
    // Nothing when the file already held the bytes saving writes.
    if (Request.DryRun || Request.Changed)
        Write(stdout,
              Prefixed(Plan.ChangeLines(BytesForOutput(Request.Raw, Utf8)), Target.Prefix()));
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

} // namespace

bool IsOption(std::string_view FirstArgument) {
    return FirstArgument.starts_with('-') && FirstArgument != "-";
}

namespace {

// A script must not take a lost output for a result: output that could not be written (a full
// disk) fails the run, as a failed save does.
int WithOutputWritten(int Code) {
    if (std::error_code Reason; !OutputWritten(Reason)) {
        OutputFailed(Reason);
        return ExitCode::WriteError;
    }
    return Code;
}

// Runs Form on each file in turn, whatever became of the others; the most serious exit code.
// Each file's output is written out before the next file's messages; output that cannot be
// written ends the run (nothing more could be), as a failed save does. --set sees to its own
// output, which tells a file saved from one that is not.
int ForEachFile(const TCliRequest &Request, int (*Form)(const TCliRequest &, const TTarget &)) {
    int Code = ExitCode::Normal;
    for (const auto &File : Request.Files) {
        Code = MoreSerious(Code,
                           Form(Request, {ResolveConfigFileName(File), Request.Files.size() > 1}));
        if (std::error_code Reason; Request.Form != TCliForm::Set && !OutputWritten(Reason)) {
            OutputFailed(Reason);
            return MoreSerious(Code, ExitCode::WriteError);
        }
    }
    return Code;
}

// --diff A B: the fields whose loaded values differ. Both files are read, and each failure
// reported, before anything is compared.
int Diff(const TCliRequest &Request) {
    int CodeA = 0, CodeB = 0;
    const auto A = Inspect(ResolveConfigFileName(Request.Files[0]), CodeA);
    const auto B = Inspect(ResolveConfigFileName(Request.Files[1]), CodeB);
    if (!A || !B)
        return MoreSerious(CodeA, CodeB);
    const auto Differences = DifferingFields(A->Config, B->Config);
    Write(stdout, Request.Json ? JsonDifferences(Differences)
                               : DifferenceLines(Differences,
                                                 BytesForOutput(Request.Raw, EnvironmentIsUtf8())));
    return Differences.empty() ? ExitCode::Normal : ExitCode::Differ;
}

int RunForm(const TCliRequest &Request, TEditFile EditFile) {
    switch (Request.Form) {
    case TCliForm::Help:
        Write(stdout, HelpText());
        return ExitCode::Normal;
    case TCliForm::Version:
        Write(stdout, VersionText());
        return ExitCode::Normal;
    case TCliForm::Print:
        return ForEachFile(Request, &Print);
    case TCliForm::Get:
        // Refused once, before any file is read.
        if (!FindFieldIgnoringCase(Request.Field)) {
            Error(UnknownFieldMessage(Request.Field));
            return ExitCode::Refused;
        }
        return ForEachFile(Request, &Get);
    case TCliForm::Check:
        return ForEachFile(Request, &Check);
    case TCliForm::Set:
        return ForEachFile(Request, &Set);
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
    const int Code = RunForm(Parsed.Request, EditFile);
    // The forms on files have seen to their output already.
    const auto Form = Parsed.Request.Form;
    const bool OwnOutput =
        Form == TCliForm::Help || Form == TCliForm::Version || Form == TCliForm::Diff;
    return OwnOutput ? WithOutputWritten(Code) : Code;
}
