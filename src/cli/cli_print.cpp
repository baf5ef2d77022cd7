#include "cli/cli_print.h"

std::string PrintedRecord(const TDoorConfig &Config, TPrintBytes Bytes) {
    std::string Text;
    for (const auto &Rule : FieldRules)
        Text += std::string(Rule.Name) + "=" + PrintedField(Config, Rule, Bytes);
    return Text;
}

std::string PrintedField(const TDoorConfig &Config, const TFieldRule &Rule, TPrintBytes Bytes) {
    const std::string_view Value = (Config.*Rule.Field).View();
    return (Bytes == TPrintBytes::Raw ? std::string(Value) : EscapeControlBytes(Value)) + "\n";
}

std::string EscapeControlBytes(std::string_view Text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string Out;
    for (const char C : Text) {
        const auto Byte = static_cast<unsigned char>(C);
        if (Byte < 32 || (Byte >= 127 && Byte < 160))
            Out += std::string("\\x") + Hex[Byte >> 4] + Hex[Byte & 15];
        else
            Out += C;
    }
    return Out;
}
