/*
 * Works on setting texts byte by byte, making capitals by ASCII arithmetic instead of the locale,
 * so the outcome does not depend on the machine's language settings.
 */
#include "config/text_helpers.h"

namespace {
// The column before which a value is padded: the comment's ";" then stands in column 36.
constexpr std::size_t CommentColumn = 35;
} // namespace

TString255 StripComment(std::string_view Line) {
    const auto Semicolon = Line.find(';');
    if (Semicolon == std::string_view::npos)
        return Line;
    auto Value = Line.substr(0, Semicolon);
    // Runs after the cut, so "5  ;x" gives "5", and a line that starts with ";" gives an empty
    // text.
    while (!Value.empty() && Value.back() == ' ')
        Value.remove_suffix(1);
    return Value;
}

TString255 PadToComment(std::string_view Value, std::string_view Comment) {
    TString255 Line = Value;
    // A value of 35 characters or more gets no blank here, and Comment follows it directly.
    while (Line.size() < CommentColumn)
        Line += ' ';
    Line += Comment;
    return Line;
}

TString255 UpperStr(std::string_view S) {
    TString255 Upper = S;
    for (std::size_t I = 0; I < Upper.size(); ++I)
        if (Upper[I] >= 'a' && Upper[I] <= 'z')
            Upper.Set(I, static_cast<char>(Upper[I] - 'a' + 'A'));
    return Upper;
}

bool SameIgnoringCase(std::string_view A, std::string_view B) {
    const auto Upper = [](char C) { return C >= 'a' && C <= 'z' ? char(C - 'a' + 'A') : C; };
    // The loop below indexes B by A's size, so the lengths must agree first.
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (Upper(A[I]) != Upper(B[I]))
            return false;
    return true;
}

// Case counts: "yes" does not match, while "YESTERDAY" does.
bool IsYes(std::string_view Text) {
    return Text.find("YES") != std::string_view::npos;
}
