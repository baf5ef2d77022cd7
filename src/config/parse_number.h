#pragma once
// Reading a number out of any text, as the loader does to keep numeric settings in range.

#include <string_view>

// The decimal number at the first digit of S; 0 when S holds no digit. Never fails.
// A "-" (or "-.") just before the first digit makes it negative, a "." just before it is the
// decimal point; digits and points are scanned from there, at most 12 digits are kept, a second
// point is ignored, and the value is the kept digits divided by an exact power of ten.
double ParseNumber(std::string_view S);

// X rounded to the nearest whole number, a half rounding away from zero (-0.5 gives -1).
double RoundHalfAwayFromZero(double X);
