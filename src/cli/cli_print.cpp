/*
 * Writes the record's values as text for standard output. The mode that BytesForOutput chooses is
 * passed down from record to field to value, and only PrintedValue acts on it.
 */
#include "cli/cli_print.h"

#include <unistd.h>

#include "cli/cli_text.h"

TPrintBytes BytesForOutput(bool Raw, bool Utf8) {
    if (Raw)
        return TPrintBytes::Raw;
    if (Utf8)
        return TPrintBytes::Glyphs;
    return ::isatty(STDOUT_FILENO) ? TPrintBytes::Escaped : TPrintBytes::Raw;
}

std::string PrintedRecord(const TDoorConfig &Config, TPrintBytes Bytes) {
    std::string Text;
    for (const auto &Rule : FieldRules)
        Text += std::string(Rule.Name) + "=" + PrintedField(Config, Rule, Bytes);
    return Text;
}

std::string PrintedField(const TDoorConfig &Config, const TFieldRule &Rule, TPrintBytes Bytes) {
    // The line break is added after the conversion, so Escaped does not turn it into \x0A.
    return PrintedValue((Config.*Rule.Field).View(), Bytes) + "\n";
}

std::string PrintedValue(std::string_view Value, TPrintBytes Bytes) {
    switch (Bytes) {
    case TPrintBytes::Raw:
        break;
    case TPrintBytes::Escaped:
        return EscapeControlBytes(Value);
    case TPrintBytes::Glyphs:
        return GlyphsOf(Value);
    }
    return std::string(Value);
}

std::string EscapeControlBytes(std::string_view Text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string Out;
    for (const char C : Text) {
        // Plain char may be signed: 0x9B would then be negative and index Hex out of range. As 155
        // it gives the digits 9 and 11, so \x9B.
        const auto Byte = static_cast<unsigned char>(C);
        if (Byte < 32 || (Byte >= 127 && Byte < 160))
            Out += std::string("\\x") + Hex[Byte >> 4] + Hex[Byte & 15];
        else
            Out += C;
    }
    return Out;
}
