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
constexpr int BoxWidth = 40, BoxHeight = 9;
constexpr int ButtonWidth = 10, ButtonHeight = 2, ButtonGap = 2, ButtonRow = 6;
constexpr std::array<std::string_view, 4> Titles = {"Warning", "Error", "Information", "Confirm"};

struct TButtonKind {
    uint16_t Flag;
    std::string_view Title;
    uint16_t Command;
};
constexpr std::array<TButtonKind, 5> Kinds = {{{mfYesButton, "~Y~es", cmYes},
                                               {mfNoButton, "~N~o", cmNo},
                                               {mfOKButton, "O~K~", cmOK},
                                               {mfCancelButton, "Cancel", cmCancel},
                                               {mfOverwriteButton, "~O~verwrite", cmYes}}};
} // namespace

uint16_t MessageBox(std::string_view Msg, uint16_t AOptions) {
    if (TProgram::Desktop == nullptr)
        return cmCancel;
    auto Box = std::make_unique<TDialog>(TRect(0, 0, BoxWidth, BoxHeight), Titles[AOptions & 3]);
    Box->Options |= ofCentered;
    Box->Insert(std::make_unique<TStaticText>(TRect(3, 2, BoxWidth - 2, 6), Msg));

    std::vector<const TButtonKind *> Chosen;
    for (const auto &K : Kinds)
        if (AOptions & K.Flag)
            Chosen.push_back(&K);
    const int N = static_cast<int>(Chosen.size());
    int X = (BoxWidth - (N * ButtonWidth + (N - 1) * ButtonGap)) / 2;
    for (const TButtonKind *K : Chosen) {
        const uint16_t Flags = K == Chosen.front() ? bfDefault : bfNormal;
        Box->Insert(std::make_unique<TButton>(
            TRect(X, ButtonRow, X + ButtonWidth, ButtonRow + ButtonHeight), K->Title, K->Command,
            Flags));
        X += ButtonWidth + ButtonGap;
    }
    Box->SelectNext(false);
    return TProgram::Desktop->ExecView(Box);
}
