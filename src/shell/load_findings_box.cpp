/*
 * Builds the message box that reports what loading changed. LoadFindingsBox picks out the
 * problems, has RowsOf turn them into rows, and adds these below a heading while they fit. Text is
 * measured at the width the box will have, so the width is settled first and the height follows
 * from the rows added.
 */
#include "shell/load_findings_box.h"

#include <algorithm>
#include <string>

#include "fields/field_rules.h"
#include "shell/field_differences.h"
#include "shell/screen_name.h"
#include "tv/message_box.h"

namespace {

// Makes an empty value visible, as a row would otherwise show nothing on that side of the arrow.
std::string OrEmpty(std::string_view Value) {
    return Value.empty() ? "(empty)" : std::string(Value);
}

// A finding's row: the value's change, or the label and the finding's own words.
std::string RowOf(const TFinding &Finding, int TextWidth) {
    const TFieldRule *Rule = FindFieldRule(Finding.Field);
    // Without a rule there is no label, so the line number names the place.
    if (Rule == nullptr)
        return "  Line " + std::to_string(Finding.Line) + ": " + Finding.Message;
    if (Finding.Replaced)
        return DifferenceRow({Rule->Label, OrEmpty(Finding.Held), OrEmpty(Finding.Loaded)},
                             static_cast<std::size_t>(TextWidth));
    return "  " + std::string(Rule->Label) + std::string(LabelSeparator(Rule->Label)) +
           Finding.Message;
}

// Compared with the whole message of a finding, so it must match that wording exactly, or each
// missing line gets a row of its own.
constexpr std::string_view Missing = "the line is missing";

// The rows of the problems: the lines missing at the end (one finding each, as --check gives
// them) are one row.
std::vector<std::string> RowsOf(const std::vector<const TFinding *> &Problems, int TextWidth) {
    std::vector<std::string> Rows;
    // 0 means that no missing line has been met yet.
    int FirstMissing = 0, LastMissing = 0;
    for (const TFinding *Finding : Problems) {
        if (Finding->Message != Missing) {
            Rows.push_back(RowOf(*Finding, TextWidth));
            continue;
        }
        if (FirstMissing == 0)
            FirstMissing = Finding->Line;
        LastMissing = Finding->Line;
    }
    if (FirstMissing != 0)
        Rows.push_back(FirstMissing == LastMissing
                           ? "  Line " + std::to_string(FirstMissing) + ": missing"
                           : "  Lines " + std::to_string(FirstMissing) + " to " +
                                 std::to_string(LastMissing) + ": missing");
    return Rows;
}

} // namespace

TBoxMessage LoadFindingsBox(std::string_view FileName, const std::vector<TFinding> &Findings,
                            TPoint Room) {
    std::vector<const TFinding *> Problems;
    for (const auto &Finding : Findings)
        if (Finding.Severity == TSeverity::Problem)
            Problems.push_back(&Finding);
    if (Problems.empty())
        return {};
    // A desktop 80 columns wide gives a box of 66, one of 50 gives 50.
    const int Width = std::clamp(Room.X, MessageBoxSize.X, WidestBox);
    const int TextWidth = Width - BoxColumnsBesideText;
    std::string Text = "Loading " + ScreenNameEnd(FileName, BoxNameRoom) +
                       " changed what it holds; the dialog shows what the door reads, and Save "
                       "& Exit writes that:";
    const int HeadRows = BoxTextRows(Text, TextWidth);
    // The list's rows within Room; a row is kept for "and N more" unless the last one fits.
    const int ListRoom = Room.Y - BoxRowsBesideText - HeadRows;
    const auto Listed = RowsOf(Problems, TextWidth);
    // Counts rows, not findings: the missing lines joined in one row add 1 to "and N more".
    const int Count = static_cast<int>(Listed.size());
    int ListRows = 0;
    for (int I = 0; I < Count; ++I) {
        const std::string &Row = Listed[static_cast<std::size_t>(I)];
        // A row with a finding's own words is not cut to the width, so it may wrap to several
        // rows.
        const int Rows = BoxTextRows(Row, TextWidth);
        // With 7 single rows and ListRoom 5, the fifth would need 4 + 1 + 1 = 6, so four are shown
        // and "and 3 more" takes the last row.
        const int Needed = ListRows + Rows + (I + 1 < Count ? 1 : 0);
        // The first problem is listed even where there is no room for it, so the box can then be
        // taller than Room.
        if (I > 0 && Needed > ListRoom) {
            Text += "\n  and " + std::to_string(Count - I) + " more";
            ++ListRows;
            break;
        }
        Text += "\n" + Row;
        ListRows += Rows;
    }
    const int TextRows = HeadRows + ListRows;
    return {Text, {Width, std::max(MessageBoxSize.Y, BoxRowsBesideText + TextRows)}};
}
