#include "shell/entry.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "config/config.h"
#include "config/load_result.h"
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

// What the editing run of one file came to, reported once the terminal is given back.
struct TRunOutcome {
    TLoadResult Load;            // a load that failed ended the run before the dialog
    std::string TerminalFailure; // why there was no terminal to edit in, or it went away
};

// The terminal, taken for the first file that is edited and held until the last one's end.
class TTerminalHold {
public:
    // Takes the terminal unless it is held; throws as TTerminalDriver does.
    TTerminalDriver &Driver() {
        if (!Held)
            Held.emplace();
        return *Held;
    }
    // Gives the terminal back.
    void Release() { Held.reset(); }

private:
    std::optional<TTerminalDriver> Held;
};

// The editing run on the configuration file FileName, loaded and saved under that name, in the
// terminal Terminal holds; Backup: whether saving keeps the file it replaces as FileName~ first.
// Place: where the file stands among several ("2 of 8"), which the dialog's title shows; empty
// for one file.
TRunOutcome RunEditor(TTerminalHold &Terminal, std::string_view FileName, TBackup Backup,
                      std::string_view Place) {
    TRunOutcome Outcome;
    try {
        const TConfigApp App(Terminal.Driver(), FileName, Backup, Place);
        Outcome.Load = App.LoadResult();
    } catch (const TUnfitTerminal &Unfit) {
        // Refused before the file is touched: nothing is read or created.
        Outcome.TerminalFailure =
            "the terminal \"" + ShownName(Unfit.Term()) + "\" cannot edit: " + Unfit.Lack();
    } catch (const TTerminalFailure &Failure) {
        // No terminal to edit in, or it went away: nothing is saved, and the next file tries
        // a terminal of its own.
        Terminal.Release();
        Outcome.TerminalFailure = Failure.what();
    }
    return Outcome;
}

TEdited ReportOutcome(std::string_view FileName, const TRunOutcome &Outcome) {
    if (!Outcome.TerminalFailure.empty())
        return {ExitCode::NoTerminal,
                "teshcfg: " + ShownName(FileName) + ": " + Outcome.TerminalFailure + "\n"};
    if (Outcome.Load.Loaded())
        return {ExitCode::Normal, {}};
    return {LoadFailureExitCode(Outcome.Load), LoadFailureMessage(FileName, Outcome.Load) + "\n"};
}

// The editor on FileName, the Number-th of Count files given, in the terminal Terminal holds.
// An empty name names no file, as a command tail of blanks names none.
TEdited EditFile(TTerminalHold &Terminal, std::string_view FileName, TBackup Backup,
                 std::size_t Number, std::size_t Count) {
    if (FileName.empty())
        return {ExitCode::Usage, std::string(UsageText)};
    // Neither of two files that differ only in letter case is the one meant, nor a new third.
    if (const auto Ambiguous = AmbiguousNameMessage(FileName))
        return {ExitCode::PathNotFound, *Ambiguous + "\n"};
    const std::string Resolved = ResolveConfigFileName(FileName);
    const std::string Place =
        Count > 1 ? std::to_string(Number) + " of " + std::to_string(Count) : "";
    return ReportOutcome(Resolved, RunEditor(Terminal, Resolved, Backup, Place));
}

// Each of Files in turn, in one hold of the terminal; a file that cannot be edited does not stop
// the next. What each file has to say comes after the terminal is given back: on a terminal
// without a second screen the next file's dialog would draw over it.
TEdited EditFiles(const std::vector<std::string> &Files, TBackup Backup) {
    TEdited All{ExitCode::Normal, {}};
    TTerminalHold Terminal;
    for (std::size_t I = 0; I < Files.size(); ++I) {
        const TEdited Edited = EditFile(Terminal, Files[I], Backup, I + 1, Files.size());
        All.Code = ExitCode::MostSerious(All.Code, Edited.Code);
        All.Report += Edited.Report;
    }
    return All;
}

} // namespace

int TeshcfgMain(int Argc, char **Argv) {
    // TESHCFG_BACKUP, set and not empty: every save keeps a backup, as with --backup.
    const char *Backups = std::getenv("TESHCFG_BACKUP");
    const TBackup Backup = Backups && *Backups ? TBackup::Keep : TBackup::None;
    // Without an argument the editor writes its usage text, as a command tail of blanks does.
    if (Argc < 2) {
        const auto Usage = EditFiles({std::string()}, Backup);
        WriteError(Usage.Report);
        return Usage.Code;
    }
    return RunCommandLine(Argc, Argv, &EditFiles, Backup);
}
