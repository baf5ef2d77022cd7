#pragma once
// The benchmark's terminal: libvterm keeps the text of an xterm-like screen, so that the
// benchmark can tell when a frame is complete, answers the queries a real terminal answers
// (cursor position, device attributes, modes), counting them, and sends the keys in the form the
// program asked for (normal or application cursor keys).

#include <vterm.h>

#include <memory>
#include <string>
#include <string_view>

class TVtermScreen {
public:
    TVtermScreen(int Width, int Height);

    // Interprets the program's output; what the terminal answers is appended to Replies.
    void Feed(std::string_view Bytes, std::string &Replies);
    // The bytes the terminal sends for a key.
    std::string Key(VTermKey Key);

    std::string RowText(int Y) const; // UTF-8, trailing blanks dropped
    bool Contains(std::string_view Utf8) const;
    std::string Dump() const;
    // Every row's cells with the colours the terminal shows them in (as RGB, whatever form the
    // program chose) and bold and reverse, one line per run of cells that look alike; then the
    // cursor's row and column.
    std::string LookDump() const;
    int Queries() const { return QueryCount; }

private:
    struct TFree {
        void operator()(VTerm *Vt) const { vterm_free(Vt); }
    };
    static void Output(const char *Bytes, size_t Length, void *User);

    int W, H;
    std::unique_ptr<VTerm, TFree> Vt;
    VTermScreen *Screen; // owned by Vt
    std::string Sent;    // what the terminal sent since the last Feed or Key
    int Answers = 0;     // output callbacks since then: one per answered query
    int QueryCount = 0;
};
