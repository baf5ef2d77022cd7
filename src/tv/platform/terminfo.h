#pragma once
// The terminal's capabilities from the terminfo database (through ncursesw's terminfo layer).
// Kept in its own file so that the database's macros stay out of every other file.

#include <string>

class TTerminfo {
public:
    // Loads the entry of $TERM for the terminal on Fd; Loaded() tells whether there was one.
    explicit TTerminfo(int Fd);
    // Loads the entry of the terminal type Term (for the terminal on Fd).
    TTerminfo(const char *Term, int Fd);
    ~TTerminfo();
    TTerminfo(const TTerminfo &) = delete;
    TTerminfo &operator=(const TTerminfo &) = delete;

    bool Loaded() const { return Terminal != nullptr; }
    // An empty string, -1 or false where the entry lacks the capability. Strings come without
    // the delays ($<5>, $<10/>) that terminfo writes for old terminals.
    std::string String(const char *Name) const;
    std::string String(const char *Name, int Param) const; // a capability with one parameter
    std::string String(const char *Name, int First, int Second) const; // with two parameters
    int Number(const char *Name) const;
    bool Flag(const char *Name) const;

private:
    void *Terminal = nullptr;
};
