#include "cli/cli_json.h"

#include <nlohmann/json.hpp>

#include "cli/cli_text.h"
#include "dialog/field_rules.h"

namespace {

std::string Dumped(const nlohmann::ordered_json &Json) {
    // Every text is well-formed UTF-8 already (GlyphsOf); replace keeps a fault from throwing.
    return Json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Json as the value of Key in an object that first names the file: {"file": ..., Key: Json}.
nlohmann::ordered_json OfFile(std::string_view FileName, std::string_view Key,
                              nlohmann::ordered_json Json) {
    nlohmann::ordered_json Object;
    Object["file"] = std::string(FileName);
    Object[std::string(Key)] = std::move(Json);
    return Object;
}

nlohmann::ordered_json RecordJson(const TDoorConfig &Config) {
    auto Json = nlohmann::ordered_json::object();
    for (const auto &Rule : FieldRules)
        Json[std::string(Rule.Name)] = GlyphsOf((Config.*Rule.Field).View());
    return Json;
}

nlohmann::ordered_json FindingsJson(const std::vector<TFinding> &Findings) {
    auto Json = nlohmann::ordered_json::array();
    for (const auto &Finding : Findings) {
        nlohmann::ordered_json Item;
        Item["line"] = Finding.Line;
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

std::string JsonRecord(const TDoorConfig &Config, std::string_view FileName) {
    return Dumped(OfFile(FileName, "settings", RecordJson(Config)));
}

std::string JsonFindings(const std::vector<TFinding> &Findings) {
    return Dumped(FindingsJson(Findings));
}

std::string JsonFindings(const std::vector<TFinding> &Findings, std::string_view FileName) {
    return Dumped(OfFile(FileName, "findings", FindingsJson(Findings)));
}

std::string JsonDifferences(const std::vector<TFieldDifference> &Differences) {
    auto Json = nlohmann::ordered_json::object();
    for (const auto &Difference : Differences)
        Json[std::string(Difference.Rule->Name)] =
            nlohmann::ordered_json::array({GlyphsOf(Difference.A), GlyphsOf(Difference.B)});
    return Dumped(Json);
}
