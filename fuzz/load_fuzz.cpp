// The loader on arbitrary file bytes: it never crashes, hangs or misbehaves, every field holds
// at most 255 characters, and the record survives being written and loaded again.
//
// Writing and loading again may lose exactly what the file format cannot carry: the trailing
// blanks of a value shorter than a whole line (they read as padding, so a value of blanks only
// reads as empty), and odd hand-made drop-file lines (see DropFileLineWasOdd). After
// that one trip the record is a fixed point: writing and loading it again gives it back unchanged.
//
// The input also gives a drop-file path and name as the dialog's lines would hold them: when
// the lines take them, saving and loading gives back the saved path and name exactly (the name
// without trailing blanks, as every value).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/door_config.h"
#include "config/file_format.h"
#include "config/load.h"
#include "fields/field_rules.h"
#include "fuzz_support.h"

namespace {

constexpr std::array<TString255 TDoorConfig::*, 15> Fields{
    &TDoorConfig::BbsName,         &TDoorConfig::SysopFirstName, &TDoorConfig::SysopLastName,
    &TDoorConfig::DropFilePath,    &TDoorConfig::DropFileName,   &TDoorConfig::QuietLocally,
    &TDoorConfig::LockedBaud,      &TDoorConfig::MaxMinutes,     &TDoorConfig::InactivityMinutes,
    &TDoorConfig::OverrideIrqPort, &TDoorConfig::OverrideIrq,    &TDoorConfig::OverridePort,
    &TDoorConfig::SysopSecurity,   &TDoorConfig::TotalGuesses,   &TDoorConfig::CountCorrectGuesses,
};

TDoorConfig Load(std::string_view Bytes) {
    TDoorConfig Config;
    const auto Result = LoadFromBytes(Bytes, Config);
    FuzzCheck(Result.Status == TLoadStatus::Opened, "a readable file did not load");
    return Config;
}

// The loader's value for an empty line, for the fields that have one.
constexpr std::array<std::string_view, 15> EmptyDefaults{"",  "",   "", "", "", "",  "",   "",
                                                         "3", "NO", "", "", "", "5", "YES"};

std::string_view WithoutTrailingBlanks(std::string_view Text) {
    while (!Text.empty() && Text.back() == ' ')
        Text.remove_suffix(1);
    return Text;
}

// What a value may lose on the trip: trailing blanks, unless it fills a whole line; a value of
// blanks only then reads as empty and gets the loader's default for an empty line.
TString255 AfterTrip(const TString255 &Value, std::size_t Field) {
    auto Text = Value.View();
    if (Text.size() < TString255::MaxLength)
        Text = WithoutTrailingBlanks(Text);
    return Text.empty() ? EmptyDefaults[Field] : Text;
}

// A hand-made drop-file line with a directory of DOS's 67 characters or more loads as a path
// cut at 67, which reads back differently. The dialog's path line holds 40 characters.
bool DropFileLineWasOdd(const TDoorConfig &Config) {
    return Config.DropFilePath.size() >= 67;
}

// Whether the dialog's line of Rule takes Text: within its length, no control character (which
// the keyboard does not type), none of the characters the line refuses.
bool LineTakes(const TFieldRule &Rule, std::string_view Text) {
    for (const char C : Text)
        if (static_cast<unsigned char>(C) < 0x20)
            return false;
    return Text.size() <= static_cast<std::size_t>(Rule.MaxLen) && HoldsNoRefusedChar(Rule, Text);
}

// The first byte splits the rest of the input into a path and a name for the dialog's lines.
void CheckTypedDropFileRoundTrip(std::string_view Bytes) {
    if (Bytes.empty())
        return;
    const auto &PathRule = *FindFieldRule("DropFilePath");
    const auto &NameRule = *FindFieldRule("DropFileName");
    const auto Split =
        std::min<std::size_t>(static_cast<unsigned char>(Bytes[0]) % 41, Bytes.size() - 1);
    const auto Path = Bytes.substr(1, Split);
    const auto Name = Bytes.substr(1 + Split, 15);
    if (!LineTakes(PathRule, Path) || !LineTakes(NameRule, Name))
        return;
    TDoorConfig Saved;
    Saved.DropFilePath = ReadBackText(PathRule, Path, Saved);
    Saved.DropFileName = ReadBackText(NameRule, Name, Saved);
    const auto Loaded = Load(FormatDoorConfig(Saved));
    FuzzCheck(Loaded.DropFilePath == Saved.DropFilePath, "a typed drop-file path loads changed");
    FuzzCheck(Loaded.DropFileName.View() == WithoutTrailingBlanks(Saved.DropFileName.View()),
              "a typed drop-file name loads changed");
}

// Text with every byte outside printable ASCII as \xNN, for a readable report.
std::string Escaped(std::string_view Text) {
    std::string Out;
    for (const char C : Text) {
        const auto B = static_cast<unsigned char>(C);
        if (B >= 0x20 && B < 0x7F) {
            Out += C;
        } else {
            char Hex[5];
            std::snprintf(Hex, sizeof Hex, "\\x%02x", B);
            Out += Hex;
        }
    }
    return Out;
}

void CheckFields(const TDoorConfig &Config) {
    for (const auto Field : Fields) {
        const auto Value = (Config.*Field).View();
        FuzzCheck(Value.size() <= 255, "a field holds more than 255 characters");
        FuzzCheck(Value.find_first_of(std::string_view("\r\n\x1a", 3)) == std::string_view::npos,
                  "a field holds a line end or Ctrl-Z");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char *>(Data), Size);
    CheckTypedDropFileRoundTrip(Bytes);
    const auto First = Load(Bytes);
    CheckFields(First);

    const auto Written = FormatDoorConfig(First);
    std::size_t Lines = 0;
    for (std::size_t At = Written.find("\r\n"); At != std::string::npos;
         At = Written.find("\r\n", At + 2))
        ++Lines;
    FuzzCheck(Lines == 14, "the written file does not have fourteen lines");

    const auto Second = Load(Written);
    CheckFields(Second);
    for (std::size_t I = 0; I < Fields.size(); ++I) {
        const auto Field = Fields[I];
        if ((Field == &TDoorConfig::DropFilePath || Field == &TDoorConfig::DropFileName) &&
            DropFileLineWasOdd(First))
            continue;
        if (Second.*Field != AfterTrip(First.*Field, I)) {
            std::fprintf(stderr, "field %zu: loaded \"%s\", after writing and loading \"%s\"\n", I,
                         Escaped((First.*Field).View()).c_str(),
                         Escaped((Second.*Field).View()).c_str());
            FuzzFailure("writing and loading again changed the record");
        }
    }
    const auto Third = Load(FormatDoorConfig(Second));
    for (std::size_t I = 0; I < Fields.size(); ++I) {
        const auto Field = Fields[I];
        if ((Field == &TDoorConfig::DropFilePath || Field == &TDoorConfig::DropFileName) &&
            DropFileLineWasOdd(Second))
            continue;
        if (Third.*Field != Second.*Field) {
            std::fprintf(stderr, "field %zu: once \"%s\", twice \"%s\"\n", I,
                         Escaped((Second.*Field).View()).c_str(),
                         Escaped((Third.*Field).View()).c_str());
            FuzzFailure("the record is no fixed point");
        }
    }
    return 0;
}
