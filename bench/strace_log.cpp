/*
 * Turns an strace log into a list of timed terminal writes and counts those that fall in a given
 * time window. Reading drops each line that is not a finished, successful write or writev to a
 * terminal device; counting goes over the resulting list once per window.
 */
#include "strace_log.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

std::vector<TTraceWrite> ReadTerminalWrites(const std::string &LogPath) {
    std::vector<TTraceWrite> Out;
    std::ifstream In(LogPath);
    std::string Line;
    while (std::getline(In, Line)) {
        // "PID SECONDS.MICROS write(1</dev/pts/3>, "..."..., 42) = 42"
        const size_t Call = Line.find(" write");
        if (Call == std::string::npos)
            continue;
        const std::string_view Rest = std::string_view(Line).substr(Call + 1);
        if (!Rest.starts_with("write(") && !Rest.starts_with("writev("))
            continue;
        const size_t Open = Rest.find('<');
        if (Open == std::string_view::npos)
            continue;
        const std::string_view Path = Rest.substr(Open + 1);
        if (!Path.starts_with("/dev/pts/") && !Path.starts_with("/dev/tty"))
            continue;
        // The search runs from the end because the quoted data may itself contain this text.
        const size_t Eq = Line.rfind(") = ");
        if (Eq == std::string::npos)
            continue;
        const size_t Space = Line.find(' ');
        TTraceWrite W;
        W.Time = std::strtod(Line.c_str() + Space + 1, nullptr);
        W.Bytes = std::strtol(Line.c_str() + Eq + 4, nullptr, 10);
        if (W.Bytes >= 0)
            Out.push_back(W);
    }
    return Out;
}

TWindowCount CountWrites(const std::vector<TTraceWrite> &Writes, double From, double To) {
    TWindowCount C;
    for (const auto &W : Writes) {
        // The window is half-open, so of two adjoining windows only the later one counts a write
        // exactly on their border.
        if (W.Time >= From && W.Time < To) {
            ++C.Writes;
            C.Bytes += W.Bytes;
        }
    }
    return C;
}
