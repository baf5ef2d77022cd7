#include "cli/cli_set_plan.h"

#include "cli/cli_check.h"
#include "cli/cli_fields.h"
#include "config/config.h"
#include "safefile/old_file.h"

namespace {

// The file's lines as the loader reads the bytes the editor writes: fourteen lines ended by CR LF.
TDoorConfigFile LinesOf(std::string_view Bytes) {
    TDoorConfigFile File;
    for (std::size_t I = 0, Start = 0; I < DoorConfigLineCount; ++I) {
        const auto End = Bytes.find("\r\n", Start);
        const auto Line = Bytes.substr(Start, End - Start);
        const auto Keep = I + 1 == DropFileLineNumber ? DropFileLineLength : TString255::MaxLength;
        File.Lines[I].Text = Line.substr(0, Keep);
        File.Lines[I].Cut = Line.size() > Keep;
        File.Lines[I].End = TLineEnd::CrLf;
        Start = End + 2;
    }
    return File;
}

// The text the file holds for the field, before loading upper-cases or replaces it.
std::string HeldText(const TDoorConfigFile &File, const TFieldRule &Rule) {
    const auto &Line = File.Lines[static_cast<std::size_t>(Rule.Line - 1)].Text;
    if (Rule.Line != DropFileLineNumber)
        return StripComment(Line).Str();
    const auto Value = DropFileLineValue(Line.View().substr(0, DropFileLineLength));
    const auto PathLength = std::min(SplitDropFileLine(Line.View()).Path.size(), Value.size());
    return std::string(Rule.Name == "DropFilePath" ? Value.substr(0, PathLength)
                                                   : Value.substr(PathLength));
}

// Whether the file holds exactly Bytes: the bytes kept when it was read under the lock, which no
// run of ours can have changed since, or else the file read again, as a save reads it.
bool Holds(const TFileLocation &At, const TFileIdentity &Loaded, std::string_view Bytes) {
    if (Loaded.BytesKept)
        return Loaded.Bytes == Bytes;
    TOldFile Now;
    return Loaded.Existed && !TOldFile::Open(At.Dir(), At.Name(), Now) && Now.HoldsExactly(Bytes);
}

} // namespace

TSetPlan::TSetPlan(const std::string &FileName, const TFileLocation &At,
                   const TFileIdentity &Loaded, const TDoorConfigFile &Before,
                   const TDoorConfig &Saved, const std::vector<std::string> &Assignments)
    : FileName_(FileName), Before_(Before), Saved_(Saved), SavedBytes_(FormatDoorConfig(Saved)),
      Unchanged_(Holds(At, Loaded, SavedBytes_)) {
    for (const auto &Assignment : Assignments)
        if (const auto *Rule = FindFieldIgnoringCase(Assignment.substr(0, Assignment.find('='))))
            AssignedFields_.emplace_back(Rule->Name);
}

std::string TSetPlan::ChangeLines(TPrintBytes Bytes) const {
    if (Unchanged_)
        return {};
    std::string Lines;
    for (const auto &Rule : FieldRules) {
        const auto Old = HeldText(Before_, Rule);
        const auto New = (Saved_.*Rule.Field).View();
        if (Old != New)
            Lines += std::string(Rule.Name) + ": " + PrintedValue(Old, Bytes) + " -> " +
                     PrintedValue(New, Bytes) + "\n";
    }
    return Lines.empty() ? "-: the lines are rewritten in the editor's layout\n" : Lines;
}

std::string TSetPlan::LoadingWarnings(bool Glyphs) const {
    std::string Lines;
    for (const auto &Finding : CheckDoorConfig(LinesOf(SavedBytes_)))
        if (std::find(AssignedFields_.begin(), AssignedFields_.end(), Finding.Field) !=
            AssignedFields_.end())
            Lines += "teshcfg: " + FindingLine(FileName_, Finding, Glyphs);
    return Lines;
}
