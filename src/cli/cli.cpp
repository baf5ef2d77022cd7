#include "cli/cli.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "charset/locale.h"
#include "cli/cli_check.h"
#include "cli/cli_fields.h"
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

int Print(const TCliRequest &Request, const std::string &FileName) {
    int Code = 0;
    const auto Inspected = Inspect(FileName, Code);
    if (!Inspected)
        return Code;
    Write(stdout, Request.Json ? JsonRecord(Inspected->Config)
                               : PrintedRecord(Inspected->Config,
                                               BytesForOutput(Request.Raw, EnvironmentIsUtf8())));
    return ExitCode::Normal;
}

int Get(const TCliRequest &Request, const std::string &FileName) {
    const auto Field = Request.Field;
    const auto *Rule = FindFieldIgnoringCase(Field);
    if (!Rule) {
        Error(UnknownFieldMessage(Field));
        return ExitCode::Refused;
    }
    int Code = 0;
    const auto Inspected = Inspect(FileName, Code);
    if (!Inspected)
        return Code;
    Write(stdout,
          PrintedField(Inspected->Config, *Rule, BytesForOutput(Request.Raw, EnvironmentIsUtf8())));
    return ExitCode::Normal;
}

int Check(const TCliRequest &Request, const std::string &FileName) {
    int Code = 0;
    const auto Inspected = Inspect(FileName, Code);
    if (!Inspected)
        return Code;
    const auto Findings = CheckDoorConfig(Inspected->File);
    if (Request.Json)
        Write(stdout, JsonFindings(Findings));
    else
        for (const bool Glyphs = EnvironmentIsUtf8(); const auto &Finding : Findings)
            Write(stdout, FindingLine(FileName, Finding, Glyphs));
    return Findings.empty() ? ExitCode::Normal : ExitCode::Refused;
}

// The exit code of a save that did not happen because Operation failed for Why, after its
// message.
int SaveFailed(const std::string &FileName, std::string_view Operation,
               const std::error_code &Why) {
    Error("teshcfg: cannot save " + ShownName(FileName) + " (" + std::string(Operation) +
          " failed): " + Why.message() + "; the file is unchanged");
    return ExitCode::WriteError;
}

int SaveFailed(const std::string &FileName, const TSaveResult &Saved) {
    if (Saved.Change == TFileChange::None)
        return SaveFailed(FileName, Saved.Operation, Saved.Error);
    Error("teshcfg: cannot save " + ShownName(FileName) + ": it was " + ChangedHow(Saved.Change) +
          " by another program since it was read; nothing was written");
    return ExitCode::WriteError;
}

int Set(const TCliRequest &Request, const std::string &FileName) {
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
    const bool Utf8 = EnvironmentIsUtf8();
    auto Values = DialogValuesOf(Inspected->Config);
    auto Refusals = ApplyAssignments(Assignments, Values, Utf8);
    if (Refusals.empty())
        Refusals = SaveRefusals(Values);
    for (const auto &Refusal : Refusals)
        Error("teshcfg: " + Refusal.Field + ": " + Refusal.Message);
    if (!Refusals.empty())
        return ExitCode::Refused;
    const auto Record = ReadBack(Values, Inspected->Config);
    const TSetPlan Plan(FileName, At, Inspected->File, Record, Assignments);
    Write(stderr, Plan.LoadingWarnings(Utf8));
    if (!Request.DryRun && !Plan.Unchanged()) {
        const auto Saved = SaveDoorConfig(Inspected->Identity, Record, TIfChanged::Refuse, &At);
        if (!Saved)
            return SaveFailed(FileName, Saved);
    }
    // Nothing when the file already held the bytes saving writes.
    if (Request.DryRun || Request.Changed)
        Write(stdout, Plan.ChangeLines(BytesForOutput(false, Utf8)));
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
    const bool Flushed = std::fflush(stdout) == 0;
    const auto Reason = Flushed ? SystemError(EIO) : LastError();
    if (Flushed && !std::ferror(stdout))
        return Code;
    Error("teshcfg: cannot write the output: " + Reason.message());
    return ExitCode::WriteError;
}

int RunForm(const TCliRequest &Request, int (*EditFile)(std::string_view FileName)) {
    const auto FileName = [&Request] { return ResolveConfigFileName(Request.File); };
    switch (Request.Form) {
    case TCliForm::Help:
        Write(stdout, HelpText());
        return ExitCode::Normal;
    case TCliForm::Version:
        Write(stdout, VersionText());
        return ExitCode::Normal;
    case TCliForm::Print:
        return Print(Request, FileName());
    case TCliForm::Get:
        return Get(Request, FileName());
    case TCliForm::Check:
        return Check(Request, FileName());
    case TCliForm::Set:
        return Set(Request, FileName());
    case TCliForm::Edit:
        break;
    }
    return EditFile(Request.File);
}

} // namespace

int RunCommandLine(int Argc, char **Argv, int (*EditFile)(std::string_view FileName)) {
    const std::vector<std::string_view> Args(Argv + 1, Argv + Argc);
    const auto Parsed = ParseCommandLine(Args);
    if (!Parsed.Ok) {
        Error("teshcfg: " + Parsed.Error);
        Error("Try 'teshcfg --help' for more information.");
        return ExitCode::Usage;
    }
    const int Code = RunForm(Parsed.Request, EditFile);
    return Parsed.Request.Form == TCliForm::Edit ? Code : WithOutputWritten(Code);
}
