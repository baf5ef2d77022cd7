#include "tv/format_str.h"

std::string FormatStr(std::string_view Format, std::initializer_list<long> Args) {
    std::string Result;
    const long *Next = Args.begin();
    for (std::size_t i = 0; i < Format.size(); ++i) {
        char C = Format[i];
        if (C == '%' && i + 1 < Format.size()) {
            char Kind = Format[i + 1];
            if (Kind == 'd' && Next != Args.end()) {
                Result += std::to_string(*Next++);
                ++i;
                continue;
            }
            if (Kind == '%') {
                Result += '%';
                ++i;
                continue;
            }
        }
        // A placeholder without a number, or an unknown one, stays as written.
        Result += C;
    }
    return Result;
}
