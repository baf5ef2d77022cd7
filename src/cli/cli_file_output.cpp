/*
 * Sends a form's output to stdout at once, except JSON for several files, which is gathered and
 * written as one array. Each file runs from BeginFile through its output to EndFile, and Finish
 * comes after the last.
 */
#include "cli/cli_file_output.h"

#include <cstdio>

#include "config/shown_name.h"
#include "posix/file_error.h"

namespace {

void Write(std::string_view Text) {
    std::fwrite(Text.data(), 1, Text.size(), stdout);
}

} // namespace

TFormOutput::TFormOutput(bool Several, bool Json) : Several_(Several), Json_(Json) {}

void TFormOutput::BeginFile(const std::string &FileName) {
    if (Several_)
        Prefix_ = UnambiguousName(FileName) + ":";
    // Starts afresh, so a file that yields no record or findings does not show those of the file
    // before.
    Current_ = {FileName, 0, {}, {}};
}

void TFormOutput::Lines(std::string_view Text) {
    if (Prefix_.empty())
        return Write(Text);
    std::string Prefixed;
    for (std::size_t Start = 0; Start < Text.size();) {
        auto End = Text.find('\n', Start);
        // One past the line break, or the text's end when the last line has none: "a\nb" splits
        // into "a\n" and "b".
        End = End == std::string_view::npos ? Text.size() : End + 1;
        Prefixed += Prefix_;
        Prefixed += Text.substr(Start, End - Start);
        Start = End;
    }
    Write(Prefixed);
}

void TFormOutput::Record(const TDoorConfig &Config) {
    if (Several_)
        Current_.Settings = Config;
    else
        Write(JsonRecord(Config));
}

void TFormOutput::Findings(const std::vector<TFinding> &Findings) {
    if (Several_)
        Current_.Findings = Findings;
    else
        Write(JsonFindings(Findings));
}

// Keeps the first flush error only; later files do not overwrite it.
void TFormOutput::EndFile(int Code) {
    // Out before the next file's messages, where both go to one file or pipe.
    if (std::fflush(stdout) != 0 && !Lost_)
        Lost_ = LastError();
    Current_.Status = Code;
    if (Several_ && Json_)
        Done_.push_back(std::move(Current_));
}

void TFormOutput::Finish() {
    if (Several_ && Json_)
        Write(JsonFiles(Done_));
}
