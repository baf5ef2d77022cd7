#include "cli/cli_json.h"

#include <nlohmann/json.hpp>

#include "cli/cli_text.h"
#include "fields/field_rules.h"

namespace {

std::string Dumped(const nlohmann::ordered_json &Json) {
    // Every text is well-formed UTF-8 already (GlyphsOf); replace keeps a fault from throwing.
    return Json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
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

std::string JsonFindings(const std::vector<TFinding> &Findings) {
    return Dumped(FindingsJson(Findings));
}

std::string JsonFiles(const std::vector<TFileJson> &Files) {
    auto Json = nlohmann::ordered_json::array();
    for (const auto &File : Files) {
        nlohmann::ordered_json Item;
        Item["file"] = File.File;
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
    auto Json = nlohmann::ordered_json::object();
    for (const auto &Difference : Differences)
        Json[std::string(Difference.Rule->Name)] =
            nlohmann::ordered_json::array({GlyphsOf(Difference.A), GlyphsOf(Difference.B)});
    return Dumped(Json);
}
