#include "cli/cli_json.h"

#include <nlohmann/json.hpp>

#include "charset/utf8.h"
#include "cli/cli_text.h"
#include "fields/field_rules.h"

namespace {

// The text with DEL and the C1 controls (U+0080 to U+009F) as \u escapes, which JSON allows for
// any character and the dump leaves as they are: a terminal would obey them. Outside strings
// JSON has ASCII alone, so each such byte or pair of bytes stands in a string.
std::string WithoutControls(const std::string &Json) {
    std::string Out;
    for (std::size_t I = 0; I < Json.size(); ++I) {
        const auto Byte = static_cast<unsigned char>(Json[I]);
        const auto Next = I + 1 < Json.size() ? static_cast<unsigned char>(Json[I + 1]) : 0;
        if (Byte == 0x7F || (Byte == 0xC2 && Next >= 0x80 && Next < 0xA0)) {
            static constexpr char Hex[] = "0123456789abcdef";
            const unsigned Code = Byte == 0x7F ? Byte : Next;
            Out += "\\u00";
            Out += Hex[Code >> 4];
            Out += Hex[Code & 15];
            I += Byte == 0x7F ? 0 : 1;
        } else {
            Out += Json[I];
        }
    }
    return Out;
}

std::string Dumped(const nlohmann::ordered_json &Json) {
    // Every text is well-formed UTF-8 already (GlyphsOf, NameJson); replace keeps a fault from
    // throwing.
    return WithoutControls(
               Json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) +
           "\n";
}

bool IsUtf8(std::string_view Text) {
    for (std::size_t I = 0; I < Text.size();) {
        const std::size_t Length = DecodeUtf8(Text.substr(I)).Length;
        if (Length == 0)
            return false;
        I += Length;
    }
    return true;
}

// A file's name: the name itself where it is UTF-8 (JSON escapes its controls), else an array
// of its bytes, as journalctl writes a field that is no text.
nlohmann::ordered_json NameJson(const std::string &Name) {
    if (IsUtf8(Name))
        return Name;
    auto Bytes = nlohmann::ordered_json::array();
    for (const char C : Name)
        Bytes.push_back(static_cast<unsigned char>(C));
    return Bytes;
}

nlohmann::ordered_json RecordJson(const TDoorConfig &Config) {
    auto Json = nlohmann::ordered_json::object();
    for (const auto &Rule : FieldRules)
        Json[std::string(Rule.Name)] = GlyphsOf((Config.*Rule.Field).View());
    return Json;
}

nlohmann::ordered_json FindingsJson(const std::vector<TFinding> &Findings) {
    // Made an array from the start: a default value is null, and an empty list would print as that
    // instead of [].
    auto Json = nlohmann::ordered_json::array();
    for (const auto &Finding : Findings) {
        nlohmann::ordered_json Item;
        Item["line"] = Finding.Line;
        // "-" marks a finding that belongs to no field; the default value is JSON's null.
        Item["field"] =
            Finding.Field == "-" ? nlohmann::ordered_json() : nlohmann::ordered_json(Finding.Field);
        // The message shows a value's control bytes as \xNN; its other bytes are the file's.
        Item["message"] = GlyphsOf(Finding.Message);
        Item["severity"] = SeverityName(Finding.Severity);
        Json.push_back(std::move(Item));
    }
    return Json;
}

} // namespace

std::string JsonRecord(const TDoorConfig &Config) {
    return Dumped(RecordJson(Config));
}

std::string JsonFindings(const std::vector<TFinding> &Findings) {
    return Dumped(FindingsJson(Findings));
}

std::string JsonFiles(const std::vector<TFileJson> &Files) {
    auto Json = nlohmann::ordered_json::array();
    for (const auto &File : Files) {
        nlohmann::ordered_json Item;
        Item["file"] = NameJson(File.File);
        Item["status"] = File.Status;
        if (File.Settings)
            Item["settings"] = RecordJson(*File.Settings);
        if (File.Findings)
            Item["findings"] = FindingsJson(*File.Findings);
        Json.push_back(std::move(Item));
    }
    return Dumped(Json);
}

std::string JsonDifferences(const std::vector<TFieldDifference> &Differences) {
    // An object from the start, so that equal records print {} and not null.
    auto Json = nlohmann::ordered_json::object();
    for (const auto &Difference : Differences)
        Json[std::string(Difference.Rule->Name)] =
            nlohmann::ordered_json::array({GlyphsOf(Difference.A), GlyphsOf(Difference.B)});
    return Dumped(Json);
}
