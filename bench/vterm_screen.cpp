/*
 * Runs a program's output through a libvterm screen and reads the result back as text. Feed pushes
 * bytes in, and whatever the terminal answers arrives through the Output callback during that same
 * call, collecting in Sent before being handed to the caller. Key collects its bytes the same way.
 * The row and dump readers work from the current cells and change nothing.
 */
#include "vterm_screen.h"

#include <cstdio>
#include <stdexcept>

#include "charset/utf8.h"

TVtermScreen::TVtermScreen(int Width, int Height)
    : W(Width), H(Height), Vt(vterm_new(Height, Width)) {
    if (!Vt)
        throw std::runtime_error("vterm_new failed");
    vterm_set_utf8(Vt.get(), 1);
    // The terminal keeps this pointer for its callbacks, so the object must stay at one address
    // while Vt is in use.
    vterm_output_set_callback(Vt.get(), &TVtermScreen::Output, this);
    Screen = vterm_obtain_screen(Vt.get());
    vterm_screen_enable_altscreen(Screen, 1);
    vterm_screen_reset(Screen, 1);
}

void TVtermScreen::Output(const char *Bytes, size_t Length, void *User) {
    auto *Self = static_cast<TVtermScreen *>(User);
    Self->Sent.append(Bytes, Length);
    ++Self->Answers;
}

void TVtermScreen::Feed(std::string_view Bytes, std::string &Replies) {
    // Clearing first keeps bytes left by an earlier Key out of Replies, and callbacks made during
    // Key out of QueryCount.
    Sent.clear();
    Answers = 0;
    vterm_input_write(Vt.get(), Bytes.data(), Bytes.size());
    QueryCount += Answers;
    Replies += Sent;
}

std::string TVtermScreen::Key(VTermKey Key) {
    Sent.clear();
    vterm_keyboard_key(Vt.get(), Key, VTERM_MOD_NONE);
    return Sent;
}

std::string TVtermScreen::RowText(int Y) const {
    std::string Out;
    size_t Kept = 0; // the length of Out up to its last non-blank cell
    for (int X = 0; X < W; ++X) {
        VTermScreenCell Cell{};
        vterm_screen_get_cell(Screen, {Y, X}, &Cell);
        if (Cell.width == 0) // the right half of a wide character
            continue;
        const char32_t Code = Cell.chars[0] == 0 ? U' ' : Cell.chars[0];
        AppendUtf8(Out, Code);
        if (Code != U' ')
            Kept = Out.size();
    }
    // Blanks between words stay and only the tail goes: "ab c" followed by spaces is cut to 4
    // bytes.
    Out.resize(Kept);
    return Out;
}

// Searches row by row, so text that wraps onto the next row is not found.
bool TVtermScreen::Contains(std::string_view Utf8) const {
    for (int Y = 0; Y < H; ++Y) {
        if (RowText(Y).find(Utf8) != std::string::npos)
            return true;
    }
    return false;
}

std::string TVtermScreen::Dump() const {
    std::string Out;
    for (int Y = 0; Y < H; ++Y)
        Out += RowText(Y) + "\n";
    return Out;
}

namespace {

// Color must already be converted to RGB; red 255, green 128, blue 0 gives "FF8000", which fits
// Text with its terminator.
std::string Hex(VTermColor Color) {
    char Text[8];
    std::snprintf(Text, sizeof Text, "%02X%02X%02X", Color.rgb.red, Color.rgb.green,
                  Color.rgb.blue);
    return Text;
}

} // namespace

std::string TVtermScreen::LookDump() const {
    std::string Out;
    for (int Y = 0; Y < H; ++Y) {
        std::string Look, Text;
        // Writes out the run gathered so far under the old Look, so it must be called before Look
        // changes. At a row's first cell Text is empty and nothing is written.
        auto Flush = [&] {
            if (!Text.empty())
                Out += std::to_string(Y) + " " + Look + " |" + Text + "|\n";
            Text.clear();
        };
        for (int X = 0; X < W; ++X) {
            VTermScreenCell Cell{};
            vterm_screen_get_cell(Screen, {Y, X}, &Cell);
            if (Cell.width == 0)
                continue;
            vterm_screen_convert_color_to_rgb(Screen, &Cell.fg);
            vterm_screen_convert_color_to_rgb(Screen, &Cell.bg);
            const char32_t Code = Cell.chars[0] == 0 ? U' ' : Cell.chars[0];
            // A blank shows only its background (and reverse video).
            const bool Blank = Code == U' ' && !Cell.attrs.reverse;
            // Masking the foreground and bold of a blank keeps invisible differences from
            // splitting a run.
            std::string Now = (Blank ? std::string("------") : Hex(Cell.fg)) + "/" + Hex(Cell.bg) +
                              (Cell.attrs.bold && !Blank ? " bold" : "") +
                              (Cell.attrs.reverse ? " reverse" : "");
            if (Now != Look)
                Flush();
            Look = std::move(Now);
            AppendUtf8(Text, Code);
        }
        Flush();
    }
    VTermPos Cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(Vt.get()), &Cursor);
    Out += "cursor " + std::to_string(Cursor.row) + " " + std::to_string(Cursor.col) + "\n";
    return Out;
}
