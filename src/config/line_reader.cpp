#include "config/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
constexpr int CtrlZ = 26;
} // namespace

TLineReader::TLineReader(int Fd) : Fd_(Fd), Buffer_(BufferSize) {}

int TLineReader::Peek() {
    if (Ended_)
        return EndMark;
    if (Pos_ == Len_) {
        ssize_t Got;
        do
            Got = ::read(Fd_, Buffer_.data(), Buffer_.size());
        while (Got < 0 && errno == EINTR);
        if (Got < 0) {
            Error_ = errno;
            return FailMark;
        }
        Pos_ = 0;
        Len_ = static_cast<std::size_t>(Got);
        if (Len_ == 0) {
            Ended_ = true;
            return EndMark;
        }
    }
    const auto Byte = static_cast<unsigned char>(Buffer_[Pos_]);
    if (Byte == CtrlZ) {
        Ended_ = true;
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
            return true;
        }
        Advance();
        if (C == '\n') {
            Line.End = TLineEnd::Lf;
            return true;
        }
        if (C == '\r') {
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
        if (Line.Text.size() < MaxChars) {
            Line.Text += static_cast<char>(C);
        } else {
            Line.Cut = true;
            SkipToLineEnd();
        }
    }
}

void TLineReader::SkipToLineEnd() {
    // Only the buffered bytes are searched; Peek refills the buffer for the next round.
    const auto IsStop = [](char C) { return C == '\r' || C == '\n' || C == char(CtrlZ); };
    const auto *Begin = Buffer_.data() + Pos_;
    const auto *End = Buffer_.data() + Len_;
    Pos_ += static_cast<std::size_t>(std::find_if(Begin, End, IsStop) - Begin);
}

bool TLineReader::AtEnd() {
    return Peek() == EndMark;
}
