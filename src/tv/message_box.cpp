/*
 * Turns a message and a word of option bits into a modal dialog, runs it on the desktop and
 * returns the command that ended it. The bits choose a title and the rows of a button table. The
 * overload without a size forwards to the sized one.
 */
#include "tv/message_box.h"

#include <array>
#include <memory>
#include <vector>

#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace {
// The text starts at column 3 of row 2 and ends two columns before the right frame; the
// buttons take the two rows above the bottom frame.
constexpr int TextX = 3, TextY = 2, TextRightMargin = 2;
constexpr int ButtonWidth = 10, ButtonHeight = 2, ButtonGap = 2, ButtonRowFromBottom = 3;
// Indexed by the two low option bits, so the order must match mfWarning (0) to mfConfirmation (3).
constexpr std::array<std::string_view, 4> Titles = {"Warning", "Error", "Information", "Confirm"};

struct TButtonKind {
    uint16_t Flag;
    std::string_view Title;
    uint16_t Command;
};
// Row order sets the buttons' order from left to right, and the first row chosen becomes the
// default.
constexpr std::array<TButtonKind, 7> Kinds = {{{mfYesButton, "~Y~es", cmYes},
                                               {mfNoButton, "~N~o", cmNo},
                                               {mfOKButton, "O~K~", cmOK},
                                               {mfCancelButton, "Cancel", cmCancel},
                                               {mfOverwriteButton, "~O~verwrite", cmYes},
                                               {mfMergeButton, "~M~erge", cmMerge},
                                               {mfCreateButton, "~C~reate", cmYes}}};
// A dialog ends its modal run on the standard commands only; the box ends on Merge too.
class TMessageDialog : public TDialog {
public:
    using TDialog::TDialog;
    void HandleEvent(TEvent &Event) override {
        // Checked before the base class runs, and only while this box is itself the modal view.
        if (Event.What == evCommand && Event.Message.Command == cmMerge && (State & sfModal)) {
            EndModal(cmMerge);
            ClearEvent(Event);
        }
        TDialog::HandleEvent(Event);
    }
};
} // namespace

uint16_t MessageBox(std::string_view Msg, uint16_t AOptions) {
    return MessageBox(MessageBoxSize, Msg, AOptions);
}

uint16_t MessageBox(TPoint Size, std::string_view Msg, uint16_t AOptions) {
    if (TProgram::Desktop == nullptr)
        return cmCancel;
    const int BoxWidth = Size.X;
    const int ButtonRow = Size.Y - ButtonRowFromBottom;
    auto Box = std::make_unique<TMessageDialog>(TRect(0, 0, Size.X, Size.Y), Titles[AOptions & 3]);
    Box->Options |= ofCentered;
    Box->Insert(std::make_unique<TStaticText>(
        TRect(TextX, TextY, BoxWidth - TextRightMargin, ButtonRow), Msg));

    std::vector<const TButtonKind *> Chosen;
    for (const auto &K : Kinds)
        if (AOptions & K.Flag)
            Chosen.push_back(&K);
    const int N = static_cast<int>(Chosen.size());
    // Centres the row: two buttons in 40 columns take 22, so they start at 9 and 21. Four need 46
    // columns, hence a wider box.
    int X = (BoxWidth - (N * ButtonWidth + (N - 1) * ButtonGap)) / 2;
    for (const TButtonKind *K : Chosen) {
        const uint16_t Flags = K == Chosen.front() ? bfDefault : bfNormal;
        Box->Insert(std::make_unique<TButton>(
            TRect(X, ButtonRow, X + ButtonWidth, ButtonRow + ButtonHeight), K->Title, K->Command,
            Flags));
        X += ButtonWidth + ButtonGap;
    }
    // Comes after the inserts, because the focus can only move to buttons already in the box.
    Box->SelectNext(false);
    // ExecView hands the box back to Box, which destroys it on return.
    return TProgram::Desktop->ExecView(Box);
}
