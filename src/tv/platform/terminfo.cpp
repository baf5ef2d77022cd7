/*
 * Loads one terminfo entry through ncurses and answers queries about it. A successful load becomes
 * ncurses' global cur_term, which the tiget calls read; the object keeps the same pointer as its
 * mark of having an entry and frees it at the end.
 */
#include "tv/platform/terminfo.h"

#include <curses.h>
#include <term.h>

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
    // tigetstr returns null for an absent capability and (char *)-1 for a name that is no string
    // capability.
    if (S == nullptr || S == reinterpret_cast<char *>(-1))
        return {};
    return S;
}

std::string TTerminfo::String(const char *Name, int Param) const {
    const std::string Format = String(Name);
    if (Format.empty())
        return {};
    const char *S = tiparm(Format.c_str(), Param);
    return S != nullptr ? std::string(S) : std::string();
}

std::string TTerminfo::String(const char *Name, int First, int Second) const {
    const std::string Format = String(Name);
    if (Format.empty())
        return {};
    const char *S = tiparm(Format.c_str(), First, Second);
    return S != nullptr ? std::string(S) : std::string();
}

int TTerminfo::Number(const char *Name) const {
    return Terminal != nullptr ? tigetnum(Name) : -1;
}

bool TTerminfo::Flag(const char *Name) const {
    // tigetflag gives 0 for an absent flag and -1 for a name that is no flag, so neither counts as
    // set.
    return Terminal != nullptr && tigetflag(Name) > 0;
}
