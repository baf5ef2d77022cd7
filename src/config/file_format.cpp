/*
 * Builds the file's bytes in one pass over LineRules; the row with no field gets path and name
 * joined again.
 */
#include "config/file_format.h"

#include "config/text_helpers.h"

std::string FormatDoorConfig(const TDoorConfig &Config) {
    std::string Bytes;
    for (const TLineRule &Rule : LineRules) {
        const TString255 Value =
            Rule.Field ? Config.*Rule.Field : Config.DropFilePath + Config.DropFileName;
        Bytes += PadToComment(Value, Rule.Comment).View();
        Bytes += "\r\n";
    }
    return Bytes;
}
