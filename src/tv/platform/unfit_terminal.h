#pragma once
// A terminal that cannot show the editor, found before anything is drawn or read: Term is its
// type ($TERM), Lack what its terminfo entry lacks, for the one line that refuses it. A kind of
// TTerminalFailure: there is no terminal to edit in.

#include <string>

#include "tv/platform/terminal_failure.h"

class TUnfitTerminal : public TTerminalFailure {
public:
    TUnfitTerminal(std::string Term, std::string Lack);
    const std::string &Term() const { return TermName; }
    const std::string &Lack() const { return What; }

private:
    std::string TermName;
    std::string What;
};
