#pragma once
// Fills a message template: each "%d" takes the next number, "%%" is a percent sign.

#include <initializer_list>
#include <string>
#include <string_view>

std::string FormatStr(std::string_view Format, std::initializer_list<long> Args);
