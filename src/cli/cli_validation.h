#pragma once
// What a field's line takes, asked as the dialog's validators would ask it, without the screen.

#include <optional>
#include <string>
#include <string_view>

#include "fields/field_rules.h"

// The validator's message when "Save & Exit" would refuse Text in the field's line; nothing
// when the field has no validator or accepts Text.
std::optional<std::string> SaveRefusal(const TFieldRule &Rule, std::string_view Text);

// Whether every character of Text could be typed into the field's line (its validator's
// test while typing). Lines without a validator take any character.
bool AcceptsTyping(const TFieldRule &Rule, std::string_view Text);

// The validator's message for a text that cannot be typed; empty without a validator.
std::string TypingRefusal(const TFieldRule &Rule);

// Why the field's line does not take Text, when Text holds one of the characters the line
// refuses because the file could not give it back; nothing otherwise.
std::optional<std::string> RefusedCharMessage(const TFieldRule &Rule, std::string_view Text);
