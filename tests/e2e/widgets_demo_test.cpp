// The framework's controls in a real terminal: the widgets demo in tmux, driven by keys and
// mouse clicks as a user would.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "support/tmux_session.h"

namespace {

// Where Needle first stands on the screen, as (column, row) in cells.
std::optional<std::pair<int, int>> Find(const std::string &Screen, std::string_view Needle) {
    std::istringstream Rows(Screen);
    std::string Row;
    for (int Y = 0; std::getline(Rows, Row); ++Y) {
        const size_t At = Row.find(Needle);
        if (At == std::string::npos)
            continue;
        int X = 0;
        for (size_t i = 0; i < At; ++i)
            X += (static_cast<unsigned char>(Row[i]) & 0xC0) != 0x80; // UTF-8 lead bytes
        return std::pair{X, Y};
    }
    return std::nullopt;
}

void ClickOn(const TTmuxSession &S, std::string_view Needle, int Offset = 0) {
    const auto At = Find(S.Capture(), Needle);
    ASSERT_TRUE(At) << Needle << " is not on the screen:\n" << S.Capture();
    S.Click(At->first + Offset, At->second);
}

// The shell starts the demo below a first line, then reports how it ended; the pane stays.
const std::string DemoCommand = std::string("printf 'widgets\\n'; ") + WIDGETS_DEMO_BINARY +
                                "; echo \"demo-exit=$?\"; exec sleep 600";

TEST(WidgetsDemo, ValidatorRadioButtonsAndHistoryWithKeysAndMouse) {
    TTmuxSession S(DemoCommand, {.Width = 80, .Height = 25});
    ASSERT_TRUE(S.WaitForText("Widgets Demo")) << S.Capture();
    ASSERT_TRUE(S.WaitForText("Minutes       30 "));

    // The focused line holds "30", all selected: a letter and a minus sign are refused and
    // leave it so; a digit replaces it.
    S.SendText("x-5");
    ASSERT_TRUE(S.WaitForText("Minutes       5 ")) << S.Capture();
    // An empty time is refused when the focus leaves the line.
    S.SendKeys({"C-y", "Tab"});
    ASSERT_TRUE(S.WaitForText("Value not in the range 2 to 65535")) << S.Capture();
    S.SendKeys({"Enter"});
    ASSERT_TRUE(S.WaitForTextGone("Value not in the range"));
    S.SendText("0045");
    // Shift with the arrows selects; a typed digit replaces the selection.
    S.SendKeys({"End", "S-Left", "S-Left"});
    S.SendText("9");
    ASSERT_TRUE(S.WaitForText("Minutes       009 ")) << S.Capture();
    S.SendKeys({"Tab"});

    // Down in the name line opens its history under the line; Down moves past the
    // highlighted second entry; Enter takes it.
    S.SendKeys({"Down"});
    ASSERT_TRUE(S.WaitForText("ALPHA.TXT")) << S.Capture();
    EXPECT_TRUE(S.WaitForText("BETA.TXT"));
    S.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(S.WaitForText("Name          GAMMA.TXT")) << S.Capture();
    ASSERT_TRUE(S.WaitForTextGone("ALPHA.TXT"));

    // A click on the history icon opens the list; Esc closes it and changes nothing.
    ClickOn(S, "\u2590\u2193\u258C", 1);
    ASSERT_TRUE(S.WaitForText("ALPHA.TXT")) << S.Capture();
    S.SendKeys({"Escape"});
    ASSERT_TRUE(S.WaitForTextGone("ALPHA.TXT")) << S.Capture();
    EXPECT_TRUE(S.WaitForText("Name          GAMMA.TXT"));
    // A double click on an entry takes it.
    ClickOn(S, "\u2590\u2193\u258C", 1);
    ASSERT_TRUE(S.WaitForText("ALPHA.TXT")) << S.Capture();
    const auto Entry = Find(S.Capture(), "ALPHA.TXT");
    ASSERT_TRUE(Entry);
    S.Click(Entry->first, Entry->second);
    S.Click(Entry->first, Entry->second);
    ASSERT_TRUE(S.WaitForText("Name          ALPHA.TXT")) << S.Capture();
    ASSERT_TRUE(S.WaitForTextGone("BETA.TXT")) << S.Capture();

    // A click on "No" chooses it; Enter then presses the default button.
    ClickOn(S, "( ) No", 1);
    ASSERT_TRUE(S.WaitForText("( ) Yes  (\u2022) No")) << S.Capture();
    S.SendKeys({"Enter"});
    ASSERT_TRUE(S.WaitForText("demo-exit=0")) << S.Capture();
    EXPECT_TRUE(S.WaitForText("result=OK minutes=009 name=ALPHA.TXT quiet=1")) << S.Capture();
}

} // namespace
