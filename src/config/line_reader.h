#pragma once
// Reads the door's file line by line through a fixed buffer, so that a file of any size, even
// one with a gigabyte-long line, is read in bounded memory.
//
// A line ends at CR, at CR LF, or at a lone LF (files written with Unix line ends keep their
// lines). The byte 26 (Ctrl-Z) ends the file: nothing after it is read. Past the end every line
// reads as empty.

#include <cstddef>
#include <string_view>
#include <sys/types.h>
#include <system_error>
#include <vector>

#include "config/bounded_string.h"

enum class TLineEnd {
    CrLf,
    Cr,
    Lf,
    EndOfFile, // the file (or a Ctrl-Z) ended the line's text
    PastEnd,   // nothing was left to read: an empty line past the end
};

struct TFileLine {
    TString255 Text;  // the line's first characters, at most the number asked for
    bool Cut = false; // the line held more; the rest was skipped
    TLineEnd End = TLineEnd::PastEnd;
    bool CtrlZ = false; // a Ctrl-Z ended it: nothing after it is read (the door stops there too)
};

class TLineReader {
public:
    // Reads the regular file Fd from its start; Fd stays the caller's to close.
    explicit TLineReader(int Fd);
    // Reads Start first, the bytes from the start of Fd that were read already (the identity a
    // save compares with keeps them), so that the lines are those bytes, read once: Fd is read
    // on after them only where Start is not the whole file (Whole false), never again from its
    // start. Start must outlive the reader.
    TLineReader(int Fd, std::string_view Start, bool Whole);

    // The next line, keeping at most MaxChars (up to 255) of it. False on a read error, which
    // Error() then gives.
    bool ReadLine(std::size_t MaxChars, TFileLine &Line);

    // Whether nothing is left to read. False on a read error as well (see Error()).
    bool AtEnd();

    const std::error_code &Error() const { return Error_; }

private:
    static constexpr int EndMark = -1;
    static constexpr int FailMark = -2;

    int Peek(); // the next byte, EndMark at the end, FailMark on a read error
    // Takes the next bytes at hand: Start's, then the file's from where they end. False at the
    // end (Ended_) or on a failed read (Error_).
    bool Refill();
    void Advance() { ++Pos_; }
    // The first buffered CR, LF or Ctrl-Z from Pos_ on, or the end of the buffered bytes.
    const char *FindLineEnd() const;

    int Fd_;
    std::string_view Start_; // not yet taken
    bool StartIsWhole_ = false;
    off_t Offset_ = 0;           // where the next read of Fd begins
    std::vector<char> Buffer_;   // made at the first read of Fd
    const char *Data_ = nullptr; // the bytes at hand: Start's, or the buffer's
    std::size_t Pos_ = 0;
    std::size_t Len_ = 0;
    bool Ended_ = false;
    bool CtrlZ_ = false;     // a Ctrl-Z ended the file
    bool CtrlZTold_ = false; // and a line has said so
    std::error_code Error_;
};
