/*
 * Keeps 256 lists in one static array indexed by the 8-bit id, so every id is a valid index.
 * Adding moves a text to the front, and reading outside a list gives an empty string.
 */
#include "tv/history_list.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The framework's history store: one list per id, most recent entry first.
std::array<std::vector<std::string>, 256> &Lists() {
    static std::array<std::vector<std::string>, 256> Store;
    return Store;
}

} // namespace

void HistoryAdd(uint8_t Id, std::string_view Str) {
    if (Str.empty())
        return;
    std::vector<std::string> &List = Lists()[Id];
    // Erasing first turns {b, a} into {a, b} when "a" is added again.
    std::erase(List, Str);
    List.insert(List.begin(), std::string(Str));
}

int HistoryCount(uint8_t Id) {
    return static_cast<int>(Lists()[Id].size());
}

std::string HistoryStr(uint8_t Id, int Index) {
    const std::vector<std::string> &List = Lists()[Id];
    if (Index < 0 || Index >= static_cast<int>(List.size()))
        return {};
    return List[static_cast<std::size_t>(Index)];
}

void ClearHistory() {
    for (std::vector<std::string> &List : Lists())
        List.clear();
}
