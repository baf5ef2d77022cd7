#include "cli/cli_check.h"

#include <algorithm>
#include <optional>

#include "cli/cli_fields.h"
#include "cli/cli_print.h"
#include "cli/cli_text.h"
#include "cli/cli_validation.h"
#include "config/config.h"

namespace {

// A value in double quotes for a finding, its control bytes shown so that none reaches the
// terminal.
std::string Quoted(std::string_view Text) {
    // Parentheses matter here: braces would pick the initializer list and start the text with two
    // characters, byte 1 and the quote.
    std::string Result(1, '"');
    Result += EscapeControlBytes(Text);
    Result += '"';
    return Result;
}

// Text as a whole number in its shortest spelling ("+007" as "7", "-0" as "0"), or nothing when
// it is not an optional sign followed by digits alone.
std::optional<std::string> WholeNumber(std::string_view Text) {
    const bool Negative = Text.starts_with('-');
    if (Text.starts_with('+') || Negative)
        Text.remove_prefix(1);
    // A sign alone leaves nothing and is refused, and so is a second sign, as in "--5". Working on
    // the digits as text means that a number of any length is handled without overflow.
    if (Text.empty() || Text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto First = Text.find_first_not_of('0');
    // Zeros alone, so the sign is dropped as well and "-0" equals "000".
    if (First == std::string_view::npos)
        return "0";
    return (Negative ? "-" : "") + std::string(Text.substr(First));
}

// Whether two texts spell the same whole number.
bool SameNumber(std::string_view A, std::string_view B) {
    const auto NumberA = WholeNumber(A);
    // NumberA has to be tested first: two texts that are no numbers both give nothing, and those
    // would compare as equal.
    return NumberA && NumberA == WholeNumber(B);
}

class TChecker {
public:
    explicit TChecker(const TDoorConfigFile &File)
        : File_(File), Config_(NormaliseDoorConfig(File.Lines)) {}

    std::vector<TFinding> Run() {
        // Every line would be missing: one finding says it all.
        if (File_.Lines[0].End == TLineEnd::PastEnd && !File_.Lines[0].CtrlZ) {
            Add(1, "-", "the file is empty");
            return std::move(Findings_);
        }
        CheckLineEnds();
        CheckCtrlZ();
        for (const auto &Rule : FieldRules)
            CheckField(Rule);
        if (File_.MoreLines)
            Add(DoorConfigLineCount + 1, "-",
                "lines after the fourteenth are never read, and saving drops them");
        std::stable_sort(Findings_.begin(), Findings_.end(),
                         [](const TFinding &A, const TFinding &B) { return A.Line < B.Line; });
        return std::move(Findings_);
    }

private:
    void Add(int Line, std::string_view Field, std::string Message,
             TSeverity Severity = TSeverity::Problem) {
        Findings_.push_back(
            {Line, std::string(Field), std::move(Message), Severity, false, {}, {}});
    }
    // A problem of a value that loading replaces by Loaded.
    void Replace(int Line, std::string_view Field, std::string Message, std::string_view Held,
                 std::string_view Loaded) {
        Add(Line, Field, std::move(Message));
        auto &Finding = Findings_.back();
        Finding.Replaced = true;
        Finding.Held = Held;
        Finding.Loaded = Loaded;
    }
    void Note(int Line, std::string_view Field, std::string Message) {
        Add(Line, Field, std::move(Message), TSeverity::Note);
    }

    const TFileLine &LineOf(const TFieldRule &Rule) const {
        return File_.Lines[static_cast<std::size_t>(Rule.Line - 1)];
    }

    void CheckLineEnds() {
        for (std::size_t I = 0; I < DoorConfigLineCount; ++I)
            if (File_.Lines[I].End == TLineEnd::Lf) {
                Add(static_cast<int>(I + 1), FirstFieldOfLine(static_cast<int>(I + 1)).Name,
                    "the lines end in LF alone; saving ends them in CR LF");
                return;
            }
    }

    // A DOS end-of-file byte: the loader, as the door, reads nothing after it, so every later
    // line reads as empty.
    void CheckCtrlZ() {
        for (std::size_t I = 0; I < DoorConfigLineCount; ++I)
            if (File_.Lines[I].CtrlZ)
                Add(static_cast<int>(I + 1), FirstFieldOfLine(static_cast<int>(I + 1)).Name,
                    "a Ctrl-Z (0x1A) ends the file here: the door stops reading at it");
    }

    void CheckField(const TFieldRule &Rule) {
        const int Line = Rule.Line;
        const auto &Read = LineOf(Rule);
        const auto &Loaded = Config_.*Rule.Field;
        const bool FirstOfLine = Rule.Name != "DropFileName";
        if (FirstOfLine && Read.End == TLineEnd::PastEnd)
            Add(Line, Rule.Name, "the line is missing");
        // Only a cut before the comment's ";" loses anything of the value.
        if (FirstOfLine && Read.Cut && Read.Text.View().find(';') == std::string_view::npos)
            Add(Line, Rule.Name,
                "the line is longer than " +
                    std::to_string(Line == DropFileLineNumber ? DropFileLineLength : 255) +
                    " characters; the rest is never read");

        if (Line == DropFileLineNumber)
            CheckDropFile(Rule, Read);
        else
            CheckLoading(Rule, StripComment(Read.Text), Loaded);
        CheckDialog(Rule, Loaded);
    }

    void CheckLoading(const TFieldRule &Rule, const TString255 &Value, const TString255 &Loaded) {
        const int Line = Rule.Line;
        if (LoadRule(Rule).OnlyWithOverride && !IsYes(Config_.OverrideIrqPort)) {
            if (!Value.empty())
                Replace(Line, Rule.Name,
                        Quoted(Value) + " is thrown away while OverrideIrqPort is not YES",
                        Value.View(), Loaded.View());
            return;
        }
        if (Loaded == Value)
            return;
        // An empty value that takes its default loses nothing; line 7's "2" is its range rule.
        if (Value.empty() && Loaded == LoadRule(Rule).EmptyDefault)
            Note(Line, Rule.Name, "empty; loads as " + Quoted(Loaded));
        else if (Value.empty())
            Replace(Line, Rule.Name, "empty; loads as " + Quoted(Loaded), Value.View(),
                    Loaded.View());
        else if (Loaded == UpperStr(Value).View())
            Note(Line, Rule.Name, Quoted(Value) + " loads upper-cased as " + Quoted(Loaded));
        else if (SameNumber(Value, Loaded))
            Note(Line, Rule.Name,
                 Quoted(Value) + " loads as " + Quoted(Loaded) + ", the same number");
        else
            Replace(Line, Rule.Name, Quoted(Value) + " is out of range; loads as " + Quoted(Loaded),
                    Value.View(), Loaded.View());
    }

    // Line 4's value starts with the path; the name follows it, and anything after the name
    // is dropped by the split.
    void CheckDropFile(const TFieldRule &Rule, const TFileLine &Read) {
        const auto Value = DropFileLineValue(Read.Text.View());
        const bool IsPath = Rule.Name == "DropFilePath";
        // The lengths of the loaded values mark the pieces in the raw text. With a loaded path of
        // 8 characters and a name of 8, the path is read from 0, the name from 8, and anything
        // from 16 on is the dropped rest.
        const auto Start = IsPath ? 0 : Config_.DropFilePath.size();
        const auto &Loaded = Config_.*Rule.Field;
        // substr throws when it starts beyond the end, so the start is held to the value's size; a
        // shorter value then gives an empty piece.
        const auto Raw = Value.substr(std::min(Start, Value.size()), Loaded.size());
        if (Raw != Loaded.View() && UpperStr(Raw) == Loaded.View())
            Note(DropFileLineNumber, Rule.Name,
                 Quoted(Raw) + " loads upper-cased as " + Quoted(Loaded));
        const auto End = Config_.DropFilePath.size() + Config_.DropFileName.size();
        if (!IsPath && End < Value.size())
            Add(DropFileLineNumber, Rule.Name,
                Quoted(Value.substr(End)) + " after the name is dropped on loading");
    }

    void CheckDialog(const TFieldRule &Rule, const TString255 &Loaded) {
        const int Line = Rule.Line;
        if (Rule.IsYesNo()) {
            const auto Saved = YesNoText(YesNoChoice(Loaded));
            // The door reads a text as yes when it holds YES, as saving does.
            if (Loaded != Saved)
                Note(Line, Rule.Name,
                     Quoted(Loaded) + " means " + (Saved == "YES" ? "yes" : "no") +
                         "; \"Save & Exit\" writes " + Quoted(Saved));
            return;
        }
        auto Shown = Loaded.View();
        if (Shown.size() > static_cast<std::size_t>(Rule.MaxLen)) {
            const auto Cut = Shown.substr(0, static_cast<std::size_t>(Rule.MaxLen));
            // Saving gives the drop-file path its final "\" back: a path that is longer than
            // the line by that "\" alone comes back whole.
            if (Rule.ReadBack != TReadBack::Path || DropFilePathText(Cut) != Shown)
                Add(Line, Rule.Name,
                    std::to_string(Shown.size()) + " characters; the dialog's line holds " +
                        std::to_string(Rule.MaxLen) +
                        (Rule.Check.Checks() ? "; saving keeps only what it shows"
                                             : "; an edit there keeps only what it shows"));
            Shown = Cut;
        }
        if (const auto Refusal = SaveRefusal(Rule, Shown))
            Add(Line, Rule.Name, *Refusal);
    }

    const TDoorConfigFile &File_;
    TDoorConfig Config_;
    std::vector<TFinding> Findings_;
};

} // namespace

// The checker lives only for this call, while the findings own their texts, so the result does not
// depend on File afterwards.
std::vector<TFinding> CheckDoorConfig(const TDoorConfigFile &File) {
    return TChecker(File).Run();
}

// False for an empty list and for notes alone.
bool HasProblem(const std::vector<TFinding> &Findings) {
    return std::any_of(Findings.begin(), Findings.end(), [](const TFinding &Finding) {
        return Finding.Severity == TSeverity::Problem;
    });
}

std::string_view SeverityName(TSeverity Severity) {
    return Severity == TSeverity::Note ? "note" : "problem";
}

std::string FindingLine(std::string_view FileName, const TFinding &Finding, bool Glyphs) {
    return UnambiguousName(FileName) + ":" + std::to_string(Finding.Line) + ": " + Finding.Field +
           ": " + (Finding.Severity == TSeverity::Note ? "note: " : "") +
           (Glyphs ? GlyphsOf(Finding.Message) : Finding.Message) + "\n";
}
