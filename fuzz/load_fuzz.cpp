// The loader on arbitrary file bytes: it never crashes, hangs or misbehaves, every field holds
// at most 255 characters, and the record survives being written and loaded again.
//
// Writing and loading again may lose exactly what the file format cannot carry: the trailing
// blanks of a value shorter than a whole line (they read as padding, so a value of blanks only
// reads as empty), and the drop-file line of an overlong directory (see DirectoryWasCut). After
// that one trip the record is a fixed point: writing and loading it again gives it back unchanged.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/door_config.h"
#include "config/file_format.h"
#include "config/load.h"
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

// What a value may lose on the trip: trailing blanks, unless it fills a whole line; a value of
// blanks only then reads as empty and gets the loader's default for an empty line.
TString255 AfterTrip(const TString255 &Value, std::size_t Field) {
    auto Text = Value.View();
    if (Text.size() < TString255::MaxLength)
        while (!Text.empty() && Text.back() == ' ')
            Text.remove_suffix(1);
    return Text.empty() ? EmptyDefaults[Field] : Text;
}

// A drop-file directory longer than DOS allows (67 characters) is cut on loading and so loses
// its final "\"; written back, path and name run together and split elsewhere. The dialog's
// path line holds 40 characters, so only a hand-made file can lead there.
bool DirectoryWasCut(const TString255 &Path) {
    return Path.size() == 67 && Path.View().find_last_of("\\:") != 66;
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
            DirectoryWasCut(First.DropFilePath))
            continue;
        if (Second.*Field != AfterTrip(First.*Field, I)) {
            std::fprintf(stderr, "field %zu: loaded \"%s\", after writing and loading \"%s\"\n", I,
                         (First.*Field).Str().c_str(), (Second.*Field).Str().c_str());
            FuzzFailure("writing and loading again changed the record");
        }
    }
    FuzzCheck(Load(FormatDoorConfig(Second)) == Second, "the record is no fixed point");
    return 0;
}
