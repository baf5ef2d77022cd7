#include "shell/entry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/cli.h"
#include "config/config.h"
#include "config/shown_name.h"
#include "shell/config_app.h"
#include "tv/platform/terminal_driver.h"
#include "tv/platform/terminal_failure.h"

namespace {

constexpr std::string_view UsageText = " \nUsage: TESHCFG <config filename>\n \n";

void WriteError(std::string_view Text) {
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
}

TEdited ReportOutcome(std::string_view FileName, const TRunOutcome &Outcome) {
    if (!Outcome.TerminalFailure.empty())
        return {ExitCode::NoTerminal,
                "teshcfg: " + ShownName(FileName) + ": " + Outcome.TerminalFailure + "\n"};
    if (Outcome.Load.Loaded())
        return {ExitCode::Normal, {}};
    return {LoadFailureExitCode(Outcome.Load), LoadFailureMessage(FileName, Outcome.Load) + "\n"};
}

} // namespace

TRunOutcome RunEditor(std::string_view FileName, TBackup Backup, std::string_view Place) {
    // The driver outlives the application and gives the terminal back before the outcome is
    // reported.
    try {
        TTerminalDriver Driver;
        const TConfigApp App(Driver, FileName, Backup, Place);
        TRunOutcome Outcome;
        Outcome.Load = App.LoadResult();
        return Outcome;
    } catch (const TUnfitTerminal &Unfit) {
        // Refused before the file is touched: nothing is read or created.
        TRunOutcome Outcome;
        Outcome.TerminalFailure =
            "the terminal \"" + ShownName(Unfit.Term()) + "\" cannot edit: " + Unfit.Lack();
        return Outcome;
    } catch (const TTerminalFailure &Failure) {
        // No terminal to edit in, or it went away: nothing is saved.
        TRunOutcome Outcome;
        Outcome.TerminalFailure = Failure.what();
        return Outcome;
    }
}

namespace {

// The editor on FileName, the file at Place among those given, each taking the terminal and
// giving it back on its own. An empty name names no file, as a command tail of blanks names none.
TEdited EditFile(std::string_view FileName, TBackup Backup, TEditPlace Place) {
    if (FileName.empty())
        return {ExitCode::Usage, std::string(UsageText)};
    // Neither of two files that differ only in letter case is the one meant, nor a new third.
    if (const auto Ambiguous = AmbiguousNameMessage(FileName))
        return {ExitCode::PathNotFound, *Ambiguous + "\n"};
    const std::string Resolved = ResolveConfigFileName(FileName);
    const std::string Counted =
        Place.Count > 1 ? std::to_string(Place.Number) + " of " + std::to_string(Place.Count) : "";
    return ReportOutcome(Resolved, RunEditor(Resolved, Backup, Counted));
}

} // namespace

int TeshcfgMain(int Argc, char **Argv) {
    // TESHCFG_BACKUP, set and not empty: every save keeps a backup, as with --backup.
    const char *Backups = std::getenv("TESHCFG_BACKUP");
    const TBackup Backup = Backups && *Backups ? TBackup::Keep : TBackup::None;
    // Without an argument the editor writes its usage text, as a command tail of blanks does.
    if (Argc < 2) {
        const auto Usage = EditFile("", Backup, {});
        WriteError(Usage.Report);
        return Usage.Code;
    }
    return RunCommandLine(Argc, Argv, &EditFile, Backup);
}
