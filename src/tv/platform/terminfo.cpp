#include "tv/platform/terminfo.h"

#include <curses.h>
#include <term.h>

TTerminfo::TTerminfo(int Fd) : TTerminfo(nullptr, Fd) {}

TTerminfo::TTerminfo(const char *Term, int Fd) {
    int error = 0;
    TERMINAL *previous = cur_term;
    if (setupterm(Term, Fd, &error) == OK)
        Terminal = cur_term;
    else
        set_curterm(previous);
}

TTerminfo::~TTerminfo() {
    if (Terminal != nullptr)
        del_curterm(static_cast<TERMINAL *>(Terminal));
}

std::string TTerminfo::String(const char *Name) const {
    if (Terminal == nullptr)
        return {};
    const char *s = tigetstr(Name);
    if (s == nullptr || s == reinterpret_cast<char *>(-1))
        return {};
    return s;
}

std::string TTerminfo::String(const char *Name, int Param) const {
    const std::string format = String(Name);
    if (format.empty())
        return {};
    const char *s = tiparm(format.c_str(), Param);
    return s != nullptr ? std::string(s) : std::string();
}

std::string TTerminfo::String(const char *Name, int First, int Second) const {
    const std::string format = String(Name);
    if (format.empty())
        return {};
    const char *s = tiparm(format.c_str(), First, Second);
    return s != nullptr ? std::string(s) : std::string();
}

int TTerminfo::Number(const char *Name) const {
    return Terminal != nullptr ? tigetnum(Name) : -1;
}

bool TTerminfo::Flag(const char *Name) const {
    return Terminal != nullptr && tigetflag(Name) > 0;
}
