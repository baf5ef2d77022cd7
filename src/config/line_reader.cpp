/*
 * Splits a byte stream into lines, taking the bytes first from Start_ and then from the file.
 * ReadLine asks Peek for the next byte, which calls Refill once the bytes at hand are used up, and
 * copies text in runs measured by FindLineEnd. Once Ended_ is set, Peek reads nothing more, so
 * later lines come back as PastEnd.
 */
#include "config/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "posix/file_error.h"

namespace {
constexpr std::size_t BufferSize = std::size_t{64} * 1024;
constexpr int CtrlZ = 26;
} // namespace

TLineReader::TLineReader(int Fd) : Fd_(Fd) {}

TLineReader::TLineReader(int Fd, std::string_view Start, bool Whole)
    : Fd_(Fd), Start_(Start), StartIsWhole_(Whole) {}

bool TLineReader::Refill() {
    Pos_ = 0;
    Len_ = 0;
    if (!Start_.empty()) {
        Data_ = Start_.data();
        Len_ = Start_.size();
        // Start_ holds the file's first bytes: after 100 of them, pread goes on at offset 100.
        Offset_ = static_cast<off_t>(Len_);
        Start_ = {};
        return true;
    }
    if (StartIsWhole_) {
        Ended_ = true;
        return false;
    }
    if (Buffer_.empty())
        Buffer_.resize(BufferSize);
    ssize_t Got;
    do
        Got = ::pread(Fd_, Buffer_.data(), Buffer_.size(), Offset_);
    while (Got < 0 && errno == EINTR);
    if (Got < 0) {
        Error_ = LastError();
        return false;
    }
    Data_ = Buffer_.data();
    Len_ = static_cast<std::size_t>(Got);
    Offset_ += Got;
    // Zero bytes mean the end of the file; a short read does not, and the next call goes on from
    // Offset_.
    Ended_ = Len_ == 0;
    return !Ended_;
}

int TLineReader::Peek() {
    if (Ended_)
        return EndMark;
    if (Pos_ == Len_ && !Refill())
        return Ended_ ? EndMark : FailMark;
    const auto Byte = static_cast<unsigned char>(Data_[Pos_]);
    if (Byte == CtrlZ) {
        Ended_ = true;
        CtrlZ_ = true;
        return EndMark;
    }
    return Byte;
}

bool TLineReader::ReadLine(std::size_t MaxChars, TFileLine &Line) {
    Line = TFileLine{};
    bool Empty = true;
    for (;;) {
        const int C = Peek();
        if (C == FailMark)
            return false;
        if (C == EndMark) {
            Line.End = Empty ? TLineEnd::PastEnd : TLineEnd::EndOfFile;
            // Only the first line to meet the Ctrl-Z reports it; CtrlZTold_ keeps later empty
            // lines from doing so again.
            Line.CtrlZ = CtrlZ_ && !CtrlZTold_;
            CtrlZTold_ = CtrlZ_;
            return true;
        }
        Advance();
        if (C == '\n') {
            Line.End = TLineEnd::Lf;
            return true;
        }
        if (C == '\r') {
            // Peek may refill here, so a CR that is the last byte at hand still pairs with an LF
            // that comes in next.
            const int Next = Peek();
            if (Next == FailMark)
                return false;
            if (Next == '\n') {
                Advance();
                Line.End = TLineEnd::CrLf;
            } else {
                Line.End = TLineEnd::Cr;
            }
            return true;
        }
        Empty = false;
        // C and the ordinary bytes buffered after it go in at once, as far as MaxChars allows.
        const char *Begin = Data_ + Pos_ - 1;
        const std::size_t Run = static_cast<std::size_t>(FindLineEnd() - Begin);
        // With MaxChars 79 and 70 characters held, Room is 9: a run of 20 adds 9, sets Cut and is
        // still skipped whole.
        const std::size_t Room = MaxChars - std::min(MaxChars, Line.Text.size());
        Line.Text += std::string_view(Begin, std::min(Run, Room));
        Line.Cut = Line.Cut || Run > Room;
        // Advance already stepped past C, which Run counts too.
        Pos_ += Run - 1;
    }
}

const char *TLineReader::FindLineEnd() const {
    // memchr is vectorised: each stop is searched only up to where an earlier one was found.
    const char *Begin = Data_ + Pos_;
    const char *End = Data_ + Len_;
    for (const char Stop : {'\r', '\n', char(CtrlZ)}) {
        if (const void *Hit = std::memchr(Begin, Stop, static_cast<std::size_t>(End - Begin)))
            End = static_cast<const char *>(Hit);
    }
    return End;
}

bool TLineReader::AtEnd() {
    return Peek() == EndMark;
}
