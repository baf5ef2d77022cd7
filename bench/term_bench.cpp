// The terminal benchmark: runs teshcfg and `dialog --form` in the same 80 x 25 pseudo-terminal
// with equivalent key scripts and reports, per step, the bytes written, the write system calls,
// and the time from the key to the last byte; also the start-up, exit and peak memory.
//
//   term_bench --teshcfg build/teshcfg --fixture bench/fixtures/DOOR.CFG [--runs 11]
//   --show and --bytes print the screen and the bytes after each step of the first run;
//   --looks FILE writes each step's screen with the colours it shows and the cursor's cell, to
//   compare two builds.
//
// teshcfg runs under each --term (by default xterm-256color, xterm-direct and xterm-16color: the
// classic colours as 256-colour entries, as RGB, and as the terminal's own sixteen); dialog under
// the first. The budgets of bytes hold for each; those of time, writes and memory for the first.
//
// A step ends when the output has been quiet for --quiet-ms (default 100) milliseconds; its time
// is that of the last byte. The first frame is complete when the screen shows the program's last
// element (teshcfg: the "BBS Name" hint on the bottom row; dialog: its Cancel button) and the
// output is quiet. "writes" are write(2) calls to the terminal, counted under strace in one extra
// run of each program (ptrace slows a program, so no time is taken from that run); "bursts" are
// output separated by at least 1 ms of silence, from the timed runs.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "strace_log.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int Width = 80, Height = 25;

// Keys is a function, not a string, because the bytes of an arrow key depend on the mode the
// program has set by then; RunOnce calls it with the live session just before sending.
struct TKeyStep {
    std::string Name;
    std::function<std::string(TPtySession &)> Keys;
};

struct TScript {
    std::string Name;
    std::string Term; // TERM of the pty
    std::vector<std::string> Argv;
    std::string FrameMarker;     // text whose arrival completes the first frame
    std::vector<TKeyStep> Steps; // the last one ends the program
    // When set, RunOnce puts a copy of the fixture into the run's directory as DOOR.CFG, and
    // Measure repeats the runs on the tmpfs.
    bool UsesFixture = false;
};

struct TRun {
    std::vector<TStepOutput> Steps; // [0] is the first frame, then one per key step
    TExitResult Exit;
    int Queries = 0;
    std::string Screens;
    std::string Looks; // each step's LookDump, for --looks
};

struct TOptions {
    std::string Teshcfg, Fixture, Dialog = "dialog", DialogText = "";
    int Runs = 11;
    std::chrono::milliseconds Quiet{100};
    bool Show = false, Strace = true, Bytes = false;
    std::string Tmpfs = "/dev/shm"; // where the exit is measured once more, without a disk
    std::vector<std::string> Terms = {"xterm-256color", "xterm-direct", "xterm-16color"};
    std::string Looks; // --looks FILE
};

// The terminal whose sixteen colours the other terminal types' bytes are held to.
constexpr std::string_view SixteenColors = "xterm-16color";

TKeyStep Plain(std::string Name, std::string Keys) {
    return {std::move(Name), [Keys](TPtySession &) { return Keys; }};
}

// The session is asked for the bytes only when the step is sent, so they fit the cursor key mode
// of that moment.
TKeyStep ArrowKey(std::string Name, VTermKey Key) {
    return {std::move(Name), [Key](TPtySession &S) { return S.Arrow(Key); }};
}

TScript TeshcfgScript(const TOptions &O, const std::string &Term) {
    TScript S;
    S.Name = "teshcfg";
    S.Term = Term;
    S.Argv = {fs::absolute(O.Teshcfg).string(), "DOOR.CFG"};
    S.FrameMarker = "The name of your BBS";
    S.UsesFixture = true;
    S.Steps = {Plain("type a first character", "x"),
               Plain("type a character", "y"),
               Plain("Tab BBS Name -> Sysop's First Name", "\t"),
               Plain("Tab -> Sysop's Last Name", "\t"),
               Plain("Tab -> Path to drop file", "\t"),
               Plain("Tab -> Dropfile Type", "\t"),
               ArrowKey("Down: open the drop-file list", VTERM_KEY_DOWN),
               Plain("Esc: close the drop-file list", "\x1b"),
               Plain("Tab -> Quiet locally?", "\t"),
               ArrowKey("Right: switch Yes/No", VTERM_KEY_RIGHT),
               Plain("Alt-S: Save & Exit", "\x1bs")};
    return S;
}

// The same kind of form: fifteen labelled fields of width 40 with the fixture's values.
TScript DialogScript(const TOptions &O) {
    const std::vector<std::pair<std::string, std::string>> Fields = {
        {"BBS Name", "Lakeside Retreat BBS"},
        {"Sysop's First Name", "Martin"},
        {"Sysop's Last Name", "Holloway"},
        {"Path to drop file", "C:\\BBS\\NODE1\\"},
        {"Dropfile Type", "DOOR.SYS"},
        {"Quiet locally?", "NO"},
        {"Locked baud rate?", "YES"},
        {"Maximum time", "60"},
        {"Inactivity timeout", "5"},
        {"Override IRQ/Port Address?", "NO"},
        {"Override IRQ #", ""},
        {"Override Port Address", ""},
        {"Sysop Security:", "255"},
        {"Total Guesses:", "5"},
        {"Count Correct Guesses?", "YES"}};
    TScript S;
    S.Name = "dialog";
    S.Term = O.Terms.front();
    // Height and width 0 let dialog size the box itself: with a given height, dialog 1.3 shows
    // fewer rows of the form the taller the box is (9 of 15 in 23 rows); sized by itself it
    // shows all fifteen in 22 rows of the 80 x 25 screen.
    S.Argv = {O.Dialog, "--title", "Tesh Door Config", "--form", O.DialogText, "0", "0", "15"};
    int Row = 1;
    for (const auto &[Label, Value] : Fields) {
        for (const std::string &A :
             {Label, std::to_string(Row), std::string("2"), Value, std::to_string(Row),
              std::string("30"), std::string("40"), std::string("255")}) {
            S.Argv.push_back(A);
        }
        ++Row;
    }
    S.FrameMarker = "Cancel";
    S.Steps = {Plain("type a first character", "x"),
               Plain("type a character", "y"),
               ArrowKey("Down: next field (1)", VTERM_KEY_DOWN),
               ArrowKey("Down: next field (2)", VTERM_KEY_DOWN),
               ArrowKey("Down: next field (3)", VTERM_KEY_DOWN),
               Plain("Enter: finish", "\r")};
    return S;
}

// Each run gets a new directory and a new copy of the fixture, since the teshcfg script ends by
// saving the file and a later run would otherwise start from changed values. The caller removes
// the directory.
std::string MakeRunDir(const TScript &S, const TOptions &O, const fs::path &Where) {
    std::string Template = (Where / "term_bench.XXXXXX").string();
    // mkdtemp replaces the X characters in place, so Template holds the real directory name from
    // here on.
    if (!mkdtemp(Template.data()))
        throw std::runtime_error("mkdtemp failed");
    if (S.UsesFixture)
        fs::copy_file(O.Fixture, fs::path(Template) / "DOOR.CFG");
    return Template;
}

TRun RunOnce(const TScript &S, const TOptions &O, const std::vector<std::string> &Prefix = {},
             const fs::path &Where = fs::temp_directory_path()) {
    const std::string Dir = MakeRunDir(S, O, Where);
    std::vector<std::string> Argv = Prefix;
    Argv.insert(Argv.end(), S.Argv.begin(), S.Argv.end());
    TRun R;
    {
        TPtySession P(Argv, Dir, Width, Height, S.Term);
        const std::string Marker = S.FrameMarker;
        R.Steps.push_back(
            P.Collect(O.Quiet, 5000ms, [&](const TVtermScreen &M) { return M.Contains(Marker); }));
        if (O.Show)
            R.Screens += "== " + S.Name + ": first frame\n" + P.Screen().Dump();
        R.Looks += "== " + S.Term + ": first frame\n" + P.Screen().LookDump();
        for (size_t I = 0; I + 1 < S.Steps.size(); ++I) {
            R.Steps.push_back(P.Key(S.Steps[I].Keys(P), O.Quiet, 2000ms));
            if (O.Show)
                R.Screens += "== " + S.Steps[I].Name + "\n" + P.Screen().Dump();
            R.Looks += "== " + S.Term + ": " + S.Steps[I].Name + "\n" + P.Screen().LookDump();
        }
        R.Exit = P.KeyAndWaitExit(S.Steps.back().Keys(P), 5000ms);
        R.Steps.push_back(R.Exit.Output);
        R.Queries = P.Screen().Queries();
        if (O.Show && S.UsesFixture) {
            std::ifstream Saved(fs::path(Dir) / "DOOR.CFG");
            std::string Line;
            std::getline(Saved, Line);
            R.Screens += "== saved line 1: " + Line + "\n";
        }
    }
    fs::remove_all(Dir);
    return R;
}

struct TStats {
    double Median = 0, Min = 0, Max = 0;
};

// Takes V by value because it sorts its own copy. For 4, 1, 3 the median is 3; for 4, 1, 3, 2 it
// is (2 + 3) / 2 = 2.5. An empty list gives zeros.
TStats Stats(std::vector<double> V) {
    if (V.empty())
        return {};
    std::sort(V.begin(), V.end());
    const size_t N = V.size();
    const double Median = N % 2 ? V[N / 2] : (V[N / 2 - 1] + V[N / 2]) / 2;
    return {Median, V.front(), V.back()};
}

std::string Fmt(double V, int Decimals) {
    char Buf[64];
    std::snprintf(Buf, sizeof Buf, "%.*f", Decimals, V);
    return Buf;
}

std::string Fmt(const TStats &S, int Decimals) {
    // The range is left out when all runs agree: 512 in every run prints "512", while runs between
    // 510 and 530 print "512 [510..530]".
    if (S.Min == S.Max)
        return Fmt(S.Median, Decimals);
    return Fmt(S.Median, Decimals) + " [" + Fmt(S.Min, Decimals) + ".." + Fmt(S.Max, Decimals) +
           "]";
}

// Everything measured for one program.
struct TResult {
    std::vector<std::string> StepNames;
    std::vector<TStats> Bytes, Bursts, Ms;
    std::vector<std::optional<TWindowCount>> Writes;
    TStats ExitMs, RssKiB;
    std::optional<TStats> TmpfsExitMs; // the same runs with the file on a tmpfs
    int Queries = 0;
    bool AllExited = true;
    std::string Term;
    std::string Looks; // the first run's
};

// The output of each step with the control bytes made visible, to see what costs bytes.
void PrintBytes(const TScript &S, const TRun &R) {
    for (size_t I = 0; I < R.Steps.size(); ++I) {
        std::cout << "== " << S.Name << ", " << S.Term << ": "
                  << (I == 0 ? "first frame" : S.Steps[I - 1].Name) << " (" << R.Steps[I].Bytes
                  << " bytes)\n";
        for (const char C : R.Steps[I].Raw) {
            if (C == '\x1b')
                std::cout << "\n\\e";
            else if (static_cast<unsigned char>(C) < 0x20)
                std::cout << "^" << static_cast<char>(C + 0x40);
            else
                std::cout << C;
        }
        std::cout << "\n";
    }
}

// Full: also the exit on tmpfs and the writes under strace.
TResult Measure(const TScript &S, const TOptions &O, bool Full) {
    std::vector<TRun> Runs;
    for (int I = 0; I < O.Runs; ++I)
        Runs.push_back(RunOnce(S, O));
    if (O.Show)
        std::cout << Runs.front().Screens;
    if (O.Bytes)
        PrintBytes(S, Runs.front());
    TResult Res;
    Res.Term = S.Term;
    Res.Looks = Runs.front().Looks;
    Res.StepNames.push_back("first frame (from start)");
    for (const auto &K : S.Steps)
        Res.StepNames.push_back(K.Name);
    const size_t Steps = Res.StepNames.size();
    for (size_t I = 0; I < Steps; ++I) {
        std::vector<double> B, Bu, M;
        for (const auto &R : Runs) {
            B.push_back(static_cast<double>(R.Steps[I].Bytes));
            Bu.push_back(R.Steps[I].Bursts);
            M.push_back(R.Steps[I].LastByteMs);
        }
        Res.Bytes.push_back(Stats(B));
        Res.Bursts.push_back(Stats(Bu));
        Res.Ms.push_back(Stats(M));
    }
    std::vector<double> Exit, Rss;
    for (const auto &R : Runs) {
        Exit.push_back(R.Exit.ExitMs);
        Rss.push_back(static_cast<double>(R.Exit.MaxRssKiB));
        Res.Queries = std::max(Res.Queries, R.Queries);
        Res.AllExited = Res.AllExited && R.Exit.Exited;
    }
    Res.ExitMs = Stats(Exit);
    Res.RssKiB = Stats(Rss);
    if (Full && S.UsesFixture && !O.Tmpfs.empty() && fs::is_directory(O.Tmpfs)) {
        std::vector<double> TmpfsExit;
        for (int I = 0; I < O.Runs; ++I)
            TmpfsExit.push_back(RunOnce(S, O, {}, O.Tmpfs).Exit.ExitMs);
        Res.TmpfsExitMs = Stats(TmpfsExit);
    }
    Res.Writes.resize(Steps);
    if (Full && O.Strace) {
        const std::string Log = (fs::temp_directory_path() / ("term_bench_" + S.Name + "_" +
                                                              std::to_string(getpid()) + ".strace"))
                                    .string();
        const TRun R = RunOnce(S, O,
                               {"strace", "-f", "-qq", "-y", "-ttt", "-e", "trace=write,writev",
                                "-e", "signal=none", "-o", Log, "--"});
        const auto Writes = ReadTerminalWrites(Log);
        for (size_t I = 0; I < Steps; ++I) {
            const double From = I == 0 ? 0 : R.Steps[I].WallStart;
            const double To = I + 1 < Steps ? R.Steps[I + 1].WallStart : 1e18;
            Res.Writes[I] = CountWrites(Writes, From, To);
        }
        fs::remove(Log);
    }
    return Res;
}

// Only adds blanks: a text of N bytes or more is kept whole and pushes the later columns to the
// right.
std::string Pad(std::string S, size_t N) {
    if (S.size() < N)
        S.append(N - S.size(), ' ');
    return S;
}

std::string WritesText(const TResult &R, size_t I) {
    return R.Writes[I] ? std::to_string(R.Writes[I]->Writes) : "-";
}

// A zero divisor gives "-" instead of a division; 3 against 4 gives "0.75".
std::string Ratio(double Ours, double Theirs) {
    return Theirs > 0 ? Fmt(Ours / Theirs, 2) : "-";
}

void PrintProgram(const std::string &Title, const TResult &R) {
    std::cout << "\n" << Title << "\n";
    std::cout << Pad("step", 38) << Pad("bytes", 20) << Pad("writes", 8) << Pad("bursts", 10)
              << "ms to last byte\n";
    for (size_t I = 0; I < R.StepNames.size(); ++I) {
        std::cout << Pad(R.StepNames[I], 38) << Pad(Fmt(R.Bytes[I], 0), 20)
                  << Pad(WritesText(R, I), 8) << Pad(Fmt(R.Bursts[I], 0), 10) << Fmt(R.Ms[I], 2)
                  << "\n";
    }
    std::cout << Pad("exit, from the last key", 38) << Fmt(R.ExitMs, 2) << " ms\n";
    if (R.TmpfsExitMs)
        std::cout << Pad("exit, the file on tmpfs", 38) << Fmt(*R.TmpfsExitMs, 2) << " ms\n";
    std::cout << Pad("peak resident memory", 38) << Fmt(R.RssKiB, 0) << " KiB\n";
    std::cout << Pad("terminal queries answered", 38) << R.Queries << "\n";
}

// Met is decided on the exact values, not on the printed ones: 4.999 ms prints as "5.00 ms" and
// still meets "< 5 ms".
struct TBudget {
    std::string Figure, Measured, Limit;
    bool Met;
};

void PrintBudgets(const std::vector<TBudget> &Budgets) {
    std::cout << "\nBudgets (bytes and writes: the largest of all runs; times: medians)\n";
    std::cout << Pad("figure", 44) << Pad("measured", 22) << Pad("budget", 16) << "met\n";
    for (const auto &B : Budgets) {
        std::cout << Pad(B.Figure, 44) << Pad(B.Measured, 22) << Pad(B.Limit, 16)
                  << (B.Met ? "yes" : "NO") << "\n";
    }
}

// Needs the exact name and throws for an unknown one, so that a renamed step ends the benchmark
// with an error instead of comparing the wrong step.
size_t StepIndex(const TResult &R, const std::string &Name) {
    const auto It = std::find(R.StepNames.begin(), R.StepNames.end(), Name);
    if (It == R.StepNames.end())
        throw std::logic_error("no step " + Name);
    return static_cast<size_t>(It - R.StepNames.begin());
}

// Bursts can be fewer than the write calls, since calls less than 1 ms apart fall into one burst.
int MaxWrites(const TResult &R, size_t I) {
    // Without strace the bursts stand in for the writes.
    return R.Writes[I] ? R.Writes[I]->Writes : static_cast<int>(R.Bursts[I].Max);
}

// The budgets of bytes, for each terminal type; Sixteen is the run with the terminal's own
// sixteen colours, whose figures the others' steps must not exceed (nullptr for that run).
void ByteBudgets(std::vector<TBudget> &B, const TResult &T, const TResult *Sixteen) {
    const size_t Frame = 0, Char = StepIndex(T, "type a character"),
                 Tab = StepIndex(T, "Tab BBS Name -> Sysop's First Name"),
                 YesNo = StepIndex(T, "Right: switch Yes/No"),
                 Open = StepIndex(T, "Down: open the drop-file list"),
                 Close = StepIndex(T, "Esc: close the drop-file list");
    const std::string Of = " (" + T.Term + ")";
    auto Bytes = [&](const std::string &F, size_t I, double Max) {
        B.push_back({F + Of, Fmt(T.Bytes[I].Max, 0) + " B", "<= " + Fmt(Max, 0) + " B",
                     T.Bytes[I].Max <= Max});
    };
    Bytes("first frame: bytes", Frame, Sixteen ? 2400 : 4500);
    Bytes("typing a character: bytes", Char, 4);
    Bytes("Tab BBS Name -> First Name: bytes", Tab, 160);
    Bytes("Yes/No switch: bytes", YesNo, 100);
    Bytes("drop-file list open: bytes", Open, 700);
    Bytes("drop-file list close: bytes", Close, 500);
    if (!Sixteen)
        return;
    // Every other step within its figure with sixteen colours.
    for (size_t I = 1; I < T.StepNames.size(); ++I)
        if (I != YesNo && I != Open && I != Close)
            Bytes(T.StepNames[I] + ": bytes", I, Sixteen->Bytes[I].Max);
}

// Time, writes, memory and queries of the first terminal type's run T, beside dialog's D.
std::vector<TBudget> Budgets(const TResult &T, const TResult *D) {
    std::vector<TBudget> B;
    const size_t Frame = 0, Char = StepIndex(T, "type a character"),
                 Tab = StepIndex(T, "Tab BBS Name -> Sysop's First Name"),
                 YesNo = StepIndex(T, "Right: switch Yes/No");
    auto OneWrite = [&](const std::string &F, size_t I) {
        B.push_back({F, std::to_string(MaxWrites(T, I)), "1", MaxWrites(T, I) == 1});
    };
    if (D) {
        const double Ratio = T.Ms[Frame].Median / D->Ms[Frame].Median;
        B.push_back(
            {"first frame: time / dialog's",
             Fmt(T.Ms[Frame].Median, 2) + "/" + Fmt(D->Ms[Frame].Median, 2) + " = " + Fmt(Ratio, 2),
             "<= 0.90", Ratio <= 0.9});
    }
    OneWrite("typing a character: writes", Char);
    OneWrite("Tab BBS Name -> First Name: writes", Tab);
    B.push_back({"Tab BBS Name -> First Name: time", Fmt(T.Ms[Tab].Median, 2) + " ms", "< 2 ms",
                 T.Ms[Tab].Median < 2});
    OneWrite("Yes/No switch: writes", YesNo);
    B.push_back({"exit after Save & Exit (file on disk)", Fmt(T.ExitMs.Median, 2) + " ms", "< 5 ms",
                 T.ExitMs.Median < 5});
    if (T.TmpfsExitMs)
        B.push_back({"exit after Save & Exit (file on tmpfs)",
                     Fmt(T.TmpfsExitMs->Median, 2) + " ms", "< 5 ms", T.TmpfsExitMs->Median < 5});
    B.push_back({"peak resident memory", Fmt(T.RssKiB.Max / 1024, 2) + " MiB", "<= 3 MiB",
                 T.RssKiB.Max <= 3 * 1024});
    B.push_back({"terminal queries", std::to_string(T.Queries), "0", T.Queries == 0});
    return B;
}

// The bytes of each step under each terminal type, side by side.
void PrintColourBytes(const std::vector<TResult> &Runs) {
    std::cout << "\nBytes per step by terminal type (medians)\n" << Pad("step", 38);
    for (const auto &R : Runs)
        std::cout << Pad(R.Term, 18);
    std::cout << "\n";
    for (size_t I = 0; I < Runs.front().StepNames.size(); ++I) {
        std::cout << Pad(Runs.front().StepNames[I], 38);
        for (const auto &R : Runs)
            std::cout << Pad(Fmt(R.Bytes[I].Median, 0), 18);
        std::cout << "\n";
    }
}

void PrintComparison(const TResult &T, const TResult &D) {
    struct TPair {
        std::string Figure;
        // Indexes into the steps of each program. The two scripts differ in length and order, so
        // the same action has a different index in each.
        size_t Ours, Theirs;
    };
    const std::vector<TPair> Pairs = {
        {"first frame", 0, 0},
        {"type a first character", StepIndex(T, "type a first character"),
         StepIndex(D, "type a first character")},
        {"type a character", StepIndex(T, "type a character"), StepIndex(D, "type a character")},
        {"next field (Tab / Down)", StepIndex(T, "Tab BBS Name -> Sysop's First Name"),
         StepIndex(D, "Down: next field (1)")}};
    std::cout << "\nSide by side (medians; ratio = teshcfg / dialog)\n";
    std::cout << Pad("figure", 34) << Pad("teshcfg", 22) << Pad("dialog", 22) << "ratio\n";
    for (const auto &P : Pairs) {
        std::cout << Pad(P.Figure + ": bytes", 34) << Pad(Fmt(T.Bytes[P.Ours].Median, 0), 22)
                  << Pad(Fmt(D.Bytes[P.Theirs].Median, 0), 22)
                  << Ratio(T.Bytes[P.Ours].Median, D.Bytes[P.Theirs].Median) << "\n";
        // Has no ratio, because either count may be missing and print as "-".
        std::cout << Pad(P.Figure + ": writes", 34) << Pad(WritesText(T, P.Ours), 22)
                  << Pad(WritesText(D, P.Theirs), 22) << "\n";
        std::cout << Pad(P.Figure + ": ms", 34) << Pad(Fmt(T.Ms[P.Ours], 2), 22)
                  << Pad(Fmt(D.Ms[P.Theirs], 2), 22)
                  << Ratio(T.Ms[P.Ours].Median, D.Ms[P.Theirs].Median) << "\n";
    }
    std::cout << Pad("exit: ms", 34) << Pad(Fmt(T.ExitMs, 2), 22) << Pad(Fmt(D.ExitMs, 2), 22)
              << Ratio(T.ExitMs.Median, D.ExitMs.Median) << "\n";
    std::cout << Pad("peak resident memory: KiB", 34) << Pad(Fmt(T.RssKiB, 0), 22)
              << Pad(Fmt(D.RssKiB, 0), 22) << Ratio(T.RssKiB.Median, D.RssKiB.Median) << "\n";
}

// Leaves the lookup to the shell, so both a bare name and a path work. The output is discarded and
// only the exit status counts.
bool OnPath(const std::string &Program) {
    return std::system(("command -v " + Program + " >/dev/null 2>&1").c_str()) == 0;
}

TOptions ParseOptions(int Argc, char **Argv) {
    TOptions O;
    bool TermGiven = false;
    for (int I = 1; I < Argc; ++I) {
        const std::string A = Argv[I];
        auto Next = [&]() -> std::string {
            if (I + 1 >= Argc)
                throw std::invalid_argument(A + " needs a value");
            return Argv[++I];
        };
        if (A == "--teshcfg")
            O.Teshcfg = Next();
        else if (A == "--fixture")
            O.Fixture = Next();
        else if (A == "--dialog")
            O.Dialog = Next();
        else if (A == "--dialog-text")
            O.DialogText = Next();
        else if (A == "--runs")
            O.Runs = std::max(1, std::stoi(Next()));
        else if (A == "--quiet-ms")
            O.Quiet = std::chrono::milliseconds(std::stoi(Next()));
        else if (A == "--show")
            O.Show = true;
        else if (A == "--tmpfs")
            O.Tmpfs = Next();
        else if (A == "--bytes")
            O.Bytes = true;
        else if (A == "--looks")
            O.Looks = Next();
        else if (A == "--term") {
            if (!TermGiven)
                O.Terms.clear();
            TermGiven = true;
            O.Terms.push_back(Next());
        } else if (A == "--no-strace")
            O.Strace = false;
        else
            throw std::invalid_argument("unknown option " + A);
    }
    if (O.Teshcfg.empty() || O.Fixture.empty()) {
        throw std::invalid_argument(
            "usage: term_bench --teshcfg PATH --fixture DOOR.CFG [--runs N] [--quiet-ms N] "
            "[--dialog PATH] [--tmpfs DIR] [--term TERM]... [--show] [--bytes] [--looks FILE] "
            "[--no-strace]");
    }
    return O;
}

} // namespace

int main(int Argc, char **Argv) try {
    TOptions O = ParseOptions(Argc, Argv);
    O.Strace = O.Strace && OnPath("strace");
    const bool HaveDialog = OnPath(O.Dialog);
    std::string Terms;
    for (const auto &Term : O.Terms)
        Terms += (Terms.empty() ? "" : ", ") + Term;
    std::cout << "Terminal benchmark: " << Width << "x" << Height << " pty, TERM=" << Terms
              << ", LC_ALL=C.UTF-8, " << O.Runs << " runs each; "
              << "medians [min..max]\n"
              << "A step ends after " << O.Quiet.count() << " ms of quiet; its time is that of the "
              << "last byte. writes: write(2) calls to the terminal, "
              << (O.Strace ? "counted under strace in one extra run"
                           : "not counted (no strace): bursts stand in")
              << "; bursts: output separated by >= 1 ms of silence.\n";
    std::vector<TResult> Runs;
    for (const std::string &Term : O.Terms) {
        Runs.push_back(Measure(TeshcfgScript(O, Term), O, Runs.empty()));
        PrintProgram("teshcfg " + O.Teshcfg + " on " + O.Fixture + ", TERM=" + Term, Runs.back());
    }
    const TResult &T = Runs.front();
    std::optional<TResult> D;
    if (HaveDialog) {
        D = Measure(DialogScript(O), O, true);
        PrintProgram("dialog --form, 15 fields of width 40 (the same keys: two characters, "
                     "Down x3, Enter), TERM=" +
                         O.Terms.front(),
                     *D);
        PrintComparison(T, *D);
    } else {
        std::cout << "\n(" << O.Dialog << " not found: no comparison)\n";
    }
    PrintColourBytes(Runs);
    const auto Sixteen = std::find_if(Runs.begin(), Runs.end(),
                                      [](const TResult &R) { return R.Term == SixteenColors; });
    std::vector<TBudget> B;
    for (const auto &R : Runs)
        ByteBudgets(B, R, &R == &*Sixteen || Sixteen == Runs.end() ? nullptr : &*Sixteen);
    const auto Others = Budgets(T, D ? &*D : nullptr);
    B.insert(B.end(), Others.begin(), Others.end());
    PrintBudgets(B);
    bool AllExited = true;
    for (const auto &R : Runs)
        AllExited = AllExited && R.AllExited;
    if (!AllExited)
        std::cout << "\nteshcfg did not exit after Save & Exit in every run\n";
    if (!O.Looks.empty()) {
        std::ofstream Looks(O.Looks);
        for (const auto &R : Runs)
            Looks << R.Looks;
    }
    const bool AllMet = std::all_of(B.begin(), B.end(), [](const TBudget &X) { return X.Met; });
    return AllMet && AllExited ? 0 : 2;
} catch (const std::exception &E) {
    std::cerr << "term_bench: " << E.what() << "\n";
    return 1;
}
