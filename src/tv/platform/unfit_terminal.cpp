/*
 * Composes the refusal's message from Lack first, while the string is still whole, then moves it
 * into the member.
 */
#include "tv/platform/unfit_terminal.h"

#include <utility>

TUnfitTerminal::TUnfitTerminal(std::string Term, std::string Lack)
    : TTerminalFailure("the terminal cannot show the editor: " + Lack), TermName(std::move(Term)),
      What(std::move(Lack)) {}
