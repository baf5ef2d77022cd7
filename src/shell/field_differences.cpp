/*
 * Compares door records field by field and turns each difference into a row of text for a box.
 * FieldDifferences and MergeDifferences collect label and value pairs from DifferingFields, the
 * latter also marking and moving up the settings changed on both sides. MergedRecord applies the
 * same test of the sysop's edits to build the record itself. DifferenceRow then fits one pair into
 * a given width, shortening through Fit.
 */
#include "shell/field_differences.h"

#include <algorithm>

#include "cli/cli_diff.h"
#include "fields/field_rules.h"

namespace {

constexpr std::string_view Indent = "  ", Arrow = " -> ", Ellipsis = "...";
// What a row keeps of each value, where the value has that much, before the label is cut.
constexpr std::size_t LeastShown = 8;

// Text cut to Room characters, its end marked where there is space for the mark.
std::string Fit(std::string_view Text, std::size_t Room) {
    if (Text.size() <= Room)
        return std::string(Text);
    // Also keeps the subtraction below from wrapping around: Room 3 gives "abc" of "abcdef", Room
    // 4 gives "a...".
    if (Room <= Ellipsis.size())
        return std::string(Text.substr(0, Room));
    return std::string(Text.substr(0, Room - Ellipsis.size())) + std::string(Ellipsis);
}

} // namespace

std::string_view LabelSeparator(std::string_view Label) {
    return Label.ends_with(':') || Label.ends_with('?') ? " " : ": ";
}

std::vector<TChangedSetting> FieldDifferences(const TDoorConfig &Before, const TDoorConfig &After) {
    std::vector<TChangedSetting> Settings;
    for (auto &Difference : DifferingFields(Before, After))
        Settings.push_back(
            {Difference.Rule->Label, std::move(Difference.A), std::move(Difference.B)});
    return Settings;
}

std::vector<TChangedSetting> MergeDifferences(const TDoorConfig &Loaded, const TDoorConfig &Now,
                                              const TDoorConfig &Untouched,
                                              const TDoorConfig &Edited) {
    std::vector<TChangedSetting> Settings;
    for (auto &Difference : DifferingFields(Loaded, Now)) {
        const auto Field = Difference.Rule->Field;
        // With 60 untouched, 90 on disk and 120 edited, the setting is marked; an edit to 90
        // agrees with the disk and is not.
        Settings.push_back({Difference.Rule->Label, std::move(Difference.A),
                            std::move(Difference.B),
                            Edited.*Field != Untouched.*Field && Edited.*Field != Now.*Field});
    }
    // Stable, so that the marked and the unmarked settings each keep the order DifferingFields
    // gave them.
    std::stable_partition(Settings.begin(), Settings.end(),
                          [](const TChangedSetting &Setting) { return Setting.BothChanged; });
    return Settings;
}

TDoorConfig MergedRecord(const TDoorConfig &Now, const TDoorConfig &Untouched,
                         const TDoorConfig &Edited) {
    // Starting from the file's record means a field without a rule, or one the sysop left alone,
    // keeps what is on disk.
    TDoorConfig Merged = Now;
    for (const auto &Rule : FieldRules)
        if (Edited.*Rule.Field != Untouched.*Rule.Field)
            Merged.*Rule.Field = Edited.*Rule.Field;
    return Merged;
}

std::string DifferenceRow(const TChangedSetting &Difference, std::size_t Width) {
    const auto Least = [](std::string_view Value) { return std::min(Value.size(), LeastShown); };
    // The least room the values need: "60" against a text of 20 characters takes 2 + 8 + 4 = 14.
    const std::size_t Needed = Least(Difference.Before) + Least(Difference.After) + Arrow.size();
    // "Total Guesses:" reads "Total Guesses (both changed): ".
    std::string_view Plain = Difference.Label;
    if (Difference.BothChanged && Plain.ends_with(':'))
        Plain.remove_suffix(1);
    const std::string Label =
        Difference.BothChanged
            ? std::string(Plain) + " (both changed): "
            : std::string(Difference.Label) + std::string(LabelSeparator(Difference.Label));
    std::string Head = std::string(Indent) + Label;
    if (Head.size() + Needed > Width)
        Head = Label;
    if (Head.size() + Needed > Width) // the label gives way, so that no value is cut to a letter
        Head = Fit(Difference.Label, Width > Needed + 2 ? Width - Needed - 2 : 0) + ": ";
    // From here on the head is settled and only the values shrink. Room stops at 0, as the
    // unsigned subtraction would wrap around.
    const std::size_t Fixed = Head.size() + Arrow.size();
    const std::size_t Room = Width > Fixed ? Width - Fixed : 0;
    std::string Before = Difference.Before, After = Difference.After;
    if (Before.size() + After.size() > Room) {
        // Each value has half the room; what the shorter one leaves goes to the other.
        const std::size_t Half = Room / 2;
        // With Room 20 and lengths 30 and 5, Before gets 15; with 4 and 30 it takes 4 and After
        // gets 16; with 30 and 30 each gets 10.
        const std::size_t BeforeRoom = Difference.After.size() < Room - Half
                                           ? Room - Difference.After.size()
                                           : std::min(Difference.Before.size(), Half);
        Before = Fit(Difference.Before, BeforeRoom);
        After = Fit(Difference.After, Room - Before.size());
    }
    // In a very narrow row the head and the arrow alone can exceed Width, so the whole is cut once
    // more.
    return (Head + Before + std::string(Arrow) + After).substr(0, Width);
}
