#pragma once
// The colour mode by its name, in the names and messages of the tests that run in each mode.

#include <ostream>

#include "tv/driver.h"

inline void PrintTo(TColorMode Mode, std::ostream *Out) {
    switch (Mode) {
    case TColorMode::Color:
        *Out << "Color";
        return;
    case TColorMode::BlackWhite:
        *Out << "BlackWhite";
        return;
    case TColorMode::Monochrome:
        *Out << "Monochrome";
        return;
    }
    *Out << "mode " << static_cast<int>(Mode);
}
