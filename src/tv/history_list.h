#pragma once
// History lists: for each list id, the texts entered before, most recent first, without
// duplicates. They live in memory for the run only.

#include <cstdint>
#include <string>
#include <string_view>

// Puts Str first in list Id, removing an equal entry first. An empty text is not recorded.
void HistoryAdd(uint8_t Id, std::string_view Str);
int HistoryCount(uint8_t Id);
// The entry at Index (0 = most recent), or an empty text outside the list.
std::string HistoryStr(uint8_t Id, int Index);
// Empties every list.
void ClearHistory();
