// A hint that another replaces with most of its words moved along the row goes out as a shift of
// the row (ICH, DCH) and the words that differ. What tmux then shows, colours and all, must be
// what it shows once the editor has drawn the whole screen anew (after a resize), under an entry
// whose blanks brought in by a shift are drawn again (tmux-256color, no bce) and one whose
// blanks take the background set (xterm-256color).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/reliability_support.h"

namespace {

// What each cell of a capture with escapes (tmux capture-pane -e) looks like: a glyph in its
// colours and attributes, a blank in its background alone, as a person sees it.
std::vector<std::string> Looks(std::string_view Capture) {
    std::vector<std::string> Cells(1);
    std::string Fg = "-", Bg = "-", Other;
    for (size_t I = 0; I < Capture.size();) {
        if (Capture.compare(I, 2, "\x1b[") == 0) {
            const size_t End = Capture.find('m', I);
            std::vector<std::string> Params{""};
            for (const char C : Capture.substr(I + 2, End - I - 2)) {
                if (C == ';')
                    Params.emplace_back();
                else
                    Params.back().push_back(C);
            }
            for (size_t P = 0; P < Params.size(); ++P) {
                const std::string &V = Params[P];
                const int N = V.empty() ? 0 : std::stoi(V);
                if ((N == 38 || N == 48) && P + 1 < Params.size()) {
                    const size_t Count = Params[P + 1] == "5" ? 1 : 3;
                    std::string Colour = Params[P + 1];
                    for (size_t K = 0; K < Count && P + 2 + K < Params.size(); ++K)
                        Colour += ":" + Params[P + 2 + K];
                    (N == 38 ? Fg : Bg) = Colour;
                    P += 1 + Count;
                } else if (N == 0) {
                    Fg = Bg = "-";
                    Other.clear();
                } else if ((N >= 30 && N <= 37) || (N >= 90 && N <= 97) || N == 39) {
                    Fg = V;
                } else if ((N >= 40 && N <= 47) || (N >= 100 && N <= 107) || N == 49) {
                    Bg = V;
                } else {
                    Other += V + ",";
                }
            }
            I = End + 1;
        } else if (Capture[I] == '\n') {
            Cells.emplace_back();
            ++I;
        } else {
            size_t Length = 1; // one UTF-8 character
            while (I + Length < Capture.size() && (Capture[I + Length] & 0xC0) == 0x80)
                ++Length;
            const std::string_view Glyph = Capture.substr(I, Length);
            Cells.back() += Glyph == " " ? "[" + Bg + Other + "] "
                                         : "[" + Fg + "/" + Bg + Other + "]" + std::string(Glyph);
            I += Length;
        }
    }
    return Cells;
}

class RowShift : public testing::TestWithParam<const char *> {
protected:
    // The pane's screen with its colours once it stops changing.
    std::vector<std::string> Settled() const {
        const auto Screen = Scene.Session().CaptureSettled(true, 40, 2000);
        return Looks(Screen ? *Screen : Scene.Session().Capture(true));
    }
    // The same screen drawn whole: the terminal made wider and back, each a new first frame.
    std::vector<std::string> DrawnWhole() const {
        Scene.Session().Resize(81, 25);
        Settled();
        Scene.Session().Resize(80, 25);
        return Settled();
    }

    TEditorScene Scene;
};

TEST_P(RowShift, AShiftedHintShowsAsTheHintDrawnWhole) {
    Scene.Write(DoorFileBytes(OrdinaryValues("Shift Test BBS")));
    Scene.Start("DOOR.CFG", {.Term = GetParam()});
    ASSERT_TRUE(Scene.WaitForDialog()) << Scene.Session().Capture();
    Scene.Session().SendKeys({"Tab", "Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(Scene.Session().WaitForText("Echos door sounds on the sysop's computer"))
        << Scene.Session().Capture();
    // No to Yes: six cells inserted at the hint's start, two deleted near its end; and back.
    for (const char *Hint : {"Prevent any door sounds on the sysop computer",
                             "Echos door sounds on the sysop's computer"}) {
        SCOPED_TRACE(Hint);
        Scene.Session().SendKeys({"Right"});
        ASSERT_TRUE(Scene.Session().WaitForText(Hint)) << Scene.Session().Capture();
        const std::vector<std::string> Shifted = Settled();
        EXPECT_EQ(Shifted, DrawnWhole());
    }
    Scene.Session().SendKeys({"M-s"});
    EXPECT_EQ(Scene.WaitForExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terms, RowShift, testing::Values("tmux-256color", "xterm-256color"),
                         [](const testing::TestParamInfo<const char *> &Info) {
                             std::string Name = Info.param;
                             for (char &C : Name)
                                 if (C == '-')
                                     C = '_';
                             return Name;
                         });

} // namespace
