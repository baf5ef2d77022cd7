#pragma once
// Terminal types made for a test: terminfo source compiled with tic into a private folder, which
// TERMINFO names for the program under test (or for this process while a TTerminfoScope lives).
// Entries of hostile or odd terminals that no system ships: strings longer than usual, delays,
// one of a pair of modes without the other.

#include <string>
#include <string_view>

#include "support/file_test_support.h"
#include "support/scoped_variable.h"

class TPrivateTerminfo {
public:
    // Compiles Source (one or more entries in terminfo's source form, as infocmp writes it);
    // Ready() is false, and Error() says why, where tic is missing or refuses it.
    explicit TPrivateTerminfo(std::string_view Source);

    bool Ready() const { return Error_.empty(); }
    const std::string &Error() const { return Error_; }
    // The folder to give as TERMINFO.
    const std::string &Folder() const { return Dir.Path(); }

private:
    TTempDir Dir;
    std::string Error_;
};

// While it lives, this process reads terminfo entries from Folder (then as before).
class TTerminfoScope : TScopedVariable {
public:
    explicit TTerminfoScope(const std::string &Folder)
        : TScopedVariable("TERMINFO", Folder.c_str()) {}
};
