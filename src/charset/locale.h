#pragma once
// Whether the user's locale speaks UTF-8, as the environment names it; the screen and the
// command line both show code page 437's bytes as their glyphs there.

// True when a locale variable's value names UTF-8 (the first of LC_ALL, LC_CTYPE, LANG set).
bool LocaleIsUtf8(const char *LcAll, const char *LcCtype, const char *Lang);

// LocaleIsUtf8 of this process's environment.
bool EnvironmentIsUtf8();
