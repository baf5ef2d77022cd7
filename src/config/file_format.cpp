/*
 * Builds the whole file text in memory, pairing values and comments by position, so Values must
 * keep the order of DoorConfigComments.
 */
#include "config/file_format.h"

#include "config/text_helpers.h"

std::string FormatDoorConfig(const TDoorConfig &Config) {
    const std::array<TString255, DoorConfigLineCount> Values{
        Config.BbsName,         Config.SysopFirstName,
        Config.SysopLastName,   Config.DropFilePath + Config.DropFileName,
        Config.QuietLocally,    Config.LockedBaud,
        Config.MaxMinutes,      Config.InactivityMinutes,
        Config.OverrideIrqPort, Config.OverrideIrq,
        Config.OverridePort,    Config.SysopSecurity,
        Config.TotalGuesses,    Config.CountCorrectGuesses,
    };
    std::string Bytes;
    for (std::size_t I = 0; I < DoorConfigLineCount; ++I) {
        Bytes += PadToComment(Values[I], DoorConfigComments[I]).View();
        Bytes += "\r\n";
    }
    return Bytes;
}
