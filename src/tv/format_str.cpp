/*
 * Copies the template in a single pass, replacing placeholders with the numbers in their order.
 */
#include "tv/format_str.h"

std::string FormatStr(std::string_view Format, std::initializer_list<long> Args) {
    std::string Result;
    const long *Next = Args.begin();
    for (std::size_t I = 0; I < Format.size(); ++I) {
        char C = Format[I];
        if (C == '%' && I + 1 < Format.size()) {
            char Kind = Format[I + 1];
            // With one number, 3, "%d of %d" becomes "3 of %d"; numbers left over are ignored. A
            // lone '%' at the end is copied.
            if (Kind == 'd' && Next != Args.end()) {
                Result += std::to_string(*Next++);
                ++I;
                continue;
            }
            if (Kind == '%') {
                Result += '%';
                ++I;
                continue;
            }
        }
        // A placeholder without a number, or an unknown one, stays as written.
        Result += C;
    }
    return Result;
}
