/*
 * Writes go through stdio unchecked; a failure surfaces only when OutputWritten flushes stdout and
 * reads its error flag.
 */
#include "cli/cli_streams.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "posix/file_error.h"

void WriteOut(std::string_view Text) {
    std::fwrite(Text.data(), 1, Text.size(), stdout);
}

void WriteErr(std::string_view Text) {
    std::fwrite(Text.data(), 1, Text.size(), stderr);
}

void WriteErrorLine(std::string_view Line) {
    WriteErr(std::string(Line) + "\n");
}

bool OutputWritten(std::error_code &Reason) {
    const bool Flushed = std::fflush(stdout) == 0;
    // The flush can succeed after an earlier write failed; errno may be stale by then, so EIO
    // stands in.
    Reason = Flushed ? SystemError(EIO) : LastError();
    return Flushed && !std::ferror(stdout);
}

void OutputFailed(const std::error_code &Reason) {
    WriteErrorLine("teshcfg: cannot write the output: " + Reason.message());
}
