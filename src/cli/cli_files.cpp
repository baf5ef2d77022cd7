#include "cli/cli_files.h"

#include <algorithm>
#include <array>

#include "config/exit_code.h"

namespace {

// From the least serious to the most.
constexpr std::array Order{
    ExitCode::Normal,       ExitCode::Refused,      ExitCode::Differ,    ExitCode::SavedOutputLost,
    ExitCode::PathNotFound, ExitCode::AccessDenied, ExitCode::ReadError, ExitCode::WriteError};

std::size_t Rank(int Code) {
    const auto At = std::find(Order.begin(), Order.end(), Code);
    // A code outside the list (none is) counts as the most serious.
    return At == Order.end() ? Order.size() : static_cast<std::size_t>(At - Order.begin());
}

} // namespace

int MoreSerious(int A, int B) {
    return Rank(B) > Rank(A) ? B : A;
}

std::string Prefixed(std::string_view Text, std::string_view Prefix) {
    std::string Result;
    for (std::size_t Start = 0; Start < Text.size();) {
        auto End = Text.find('\n', Start);
        End = End == std::string_view::npos ? Text.size() : End + 1;
        Result += Prefix;
        Result += Text.substr(Start, End - Start);
        Start = End;
    }
    return Result;
}
