#include "tv/platform/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cctype>
#include <cstdint>
#include <string_view>

namespace {

// The length of the delay terminfo writes for old terminals at the start of Text ($<5>,
// $<2.5*/>), or 0 where none starts there.
std::size_t PaddingLength(std::string_view Text) {
    if (!Text.starts_with("$<"))
        return 0;
    std::size_t I = 2;
    while (I < Text.size() && (std::isdigit(static_cast<unsigned char>(Text[I])) != 0 ||
                               Text[I] == '.' || Text[I] == '*' || Text[I] == '/'))
        ++I;
    return I > 2 && I < Text.size() && Text[I] == '>' ? I + 1 : 0;
}

// A terminal of today needs none of the delays: where the terminal library does not send them
// (it would as padding characters), they would show as text.
std::string WithoutPadding(std::string_view Text) {
    std::string Out;
    for (std::size_t I = 0; I < Text.size();) {
        if (const std::size_t Padding = PaddingLength(Text.substr(I))) {
            I += Padding;
            continue;
        }
        Out += Text[I++];
    }
    return Out;
}

} // namespace

TTerminfo::TTerminfo(int Fd) : TTerminfo(nullptr, Fd) {}

TTerminfo::TTerminfo(const char *Term, int Fd) {
    // Given somewhere to put its error code, setupterm returns on failure; with a null pointer it
    // would print a message and exit the program.
    int Error = 0;
    TERMINAL *Previous = cur_term;
    if (setupterm(Term, Fd, &Error) == OK)
        Terminal = cur_term;
    else
        set_curterm(Previous);
}

TTerminfo::~TTerminfo() {
    if (Terminal != nullptr)
        del_curterm(static_cast<TERMINAL *>(Terminal));
}

std::string TTerminfo::String(const char *Name) const {
    if (Terminal == nullptr)
        return {};
    const char *S = tigetstr(Name);
    // (char *)-1: ncurses's mark for a name that is no string capability.
    if (S == nullptr || reinterpret_cast<std::intptr_t>(S) == -1)
        return {};
    return WithoutPadding(S);
}

std::string TTerminfo::String(const char *Name, int Param) const {
    const std::string Format = String(Name);
    if (Format.empty())
        return {};
    const char *S = tiparm(Format.c_str(), Param);
    return S != nullptr ? WithoutPadding(S) : std::string();
}

std::string TTerminfo::String(const char *Name, int First, int Second) const {
    const std::string Format = String(Name);
    if (Format.empty())
        return {};
    const char *S = tiparm(Format.c_str(), First, Second);
    return S != nullptr ? WithoutPadding(S) : std::string();
}

int TTerminfo::Number(const char *Name) const {
    return Terminal != nullptr ? tigetnum(Name) : -1;
}

bool TTerminfo::Flag(const char *Name) const {
    // tigetflag gives 0 for an absent flag and -1 for a name that is no flag, so neither counts as
    // set.
    return Terminal != nullptr && tigetflag(Name) > 0;
}
