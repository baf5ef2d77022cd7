// The command line's characters: in a UTF-8 locale --set, --get and --print speak the
// characters the dialog shows (code page 437); in any other they print the file's bytes, and
// --set refuses a byte above 0x7F, whose character it cannot know; with --raw both pass the
// file's bytes in every locale.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "config/config.h"
#include "fields/field_rules.h"
#include "support/door_config_fixture.h"
#include "support/run_binary.h"

namespace {

// Unsets every locale variable for the programs this test runs, as long as it lives.
class TUnsetLocale {
public:
    TUnsetLocale() {
        for (std::size_t I = 0; I < Names.size(); ++I) {
            const char *Value = std::getenv(Names[I]);
            Old[I] = Value ? std::optional<std::string>(Value) : std::nullopt;
            ::unsetenv(Names[I]);
        }
    }
    ~TUnsetLocale() {
        for (std::size_t I = 0; I < Names.size(); ++I)
            if (Old[I])
                ::setenv(Names[I], Old[I]->c_str(), 1);
    }
    TUnsetLocale(const TUnsetLocale &) = delete;
    TUnsetLocale &operator=(const TUnsetLocale &) = delete;

private:
    static constexpr std::array<const char *, 3> Names{"LC_ALL", "LC_CTYPE", "LANG"};
    std::array<std::optional<std::string>, 3> Old;
};

const char *const NameFields[] = {"BbsName", "SysopFirstName", "SysopLastName"};

// Every byte a value can hold: 1 to 255 but CR, LF, Ctrl-Z and ";", in values of 39 bytes and
// a final "z" (so that no value ends in a blank, which the file cannot keep).
std::vector<std::string> EveryByteInValues() {
    std::vector<std::string> Values(1);
    for (int B = 1; B < 256; ++B) {
        if (B == '\r' || B == '\n' || B == 0x1a || B == ';')
            continue;
        if (Values.back().size() == 39) {
            Values.back() += 'z';
            Values.emplace_back();
        }
        Values.back() += static_cast<char>(B);
    }
    Values.back() += 'z';
    return Values;
}

// --set of what --get printed stores the same bytes again, for every byte a value can hold;
// Raw gives both --raw.
void ExpectGetThenSetKeepsEveryByte(const char *Locale, bool Raw) {
    const std::vector<std::string> RawArgs =
        Raw ? std::vector<std::string>{"--raw"} : std::vector<std::string>{};
    const TScopedLocale In(Locale);
    TTempDir Dir;
    const auto Values = EveryByteInValues();
    for (std::size_t First = 0; First < Values.size(); First += 3) {
        TDoorConfig Config;
        std::vector<std::string> Assignments;
        for (std::size_t I = 0; I < 3 && First + I < Values.size(); ++I)
            Config.*FindFieldRule(NameFields[I])->Field = Values[First + I];
        WriteFileBytes(Dir / "FROM.CFG", FormatDoorConfig(Config));
        std::vector<std::string> Args;
        for (std::size_t I = 0; I < 3 && First + I < Values.size(); ++I) {
            auto GetArgs = RawArgs;
            GetArgs.insert(GetArgs.end(), {"--get", NameFields[I], "FROM.CFG"});
            const auto Get = RunTeshcfg(GetArgs, Dir.Path());
            ASSERT_EQ(Get.ExitCode, 0) << Get.Err;
            ASSERT_FALSE(Get.Out.empty());
            Args.insert(Args.end(), {"--set", NameFields[I] + std::string("=") +
                                                  Get.Out.substr(0, Get.Out.size() - 1)});
        }
        Args.insert(Args.end(), RawArgs.begin(), RawArgs.end());
        Args.push_back("TO.CFG");
        const auto Set = RunTeshcfg(Args, Dir.Path());
        ASSERT_EQ(Set.ExitCode, 0) << Set.Err;
        const auto Saved = LoadFile(Dir / "TO.CFG");
        for (std::size_t I = 0; I < 3 && First + I < Values.size(); ++I)
            EXPECT_EQ(Saved.*FindFieldRule(NameFields[I])->Field, Values[First + I])
                << Locale << " " << NameFields[I];
    }
}

TEST(CommandLineCharacters, GetThenSetKeepsEveryByteInAUtf8Locale) {
    ExpectGetThenSetKeepsEveryByte("C.UTF-8", false);
}

TEST(CommandLineCharacters, GetThenSetKeepsEveryByteInTheCLocaleWithRaw) {
    ExpectGetThenSetKeepsEveryByte("C", true);
}

TEST(CommandLineCharacters, GetThenSetKeepsEveryByteInAUtf8LocaleWithRaw) {
    ExpectGetThenSetKeepsEveryByte("C.UTF-8", true);
}

TEST(CommandLineCharacters, Utf8LocaleShowsAndTakesTheDialogsCharacters) {
    const TScopedLocale In("C.UTF-8");
    TTempDir Dir;
    TDoorConfig Config;
    Config.BbsName = "Caf\x82 \x01\x7f\x1b[2J";
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Config));
    const auto Get = RunTeshcfg({"--get", "BbsName", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Get.Out, "Café ☺⌂←[2J\n");
    const auto Print = RunTeshcfg({"--print", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Print.Out.substr(0, Print.Out.find('\n')), "BbsName=Café ☺⌂←[2J");
    // --raw writes the file's bytes, wherever the output goes.
    const auto Raw = RunTeshcfg({"--get", "--raw", "BbsName", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Raw.Out, "Caf\x82 \x01\x7f\x1b[2J\n");
    const auto RawPrint = RunTeshcfg({"--print", "--raw", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(RawPrint.Out.substr(0, RawPrint.Out.find('\n')), "BbsName=Caf\x82 \x01\x7f\x1b[2J");

    const auto Set = RunTeshcfg(
        {"--set", "BbsName=é☺⌂", "--set", "SysopFirstName=" + std::string(40, '\xe9'), "DOOR.CFG"},
        Dir.Path());
    EXPECT_EQ(Set.ExitCode, 2); // "\xe9" alone is no UTF-8
    EXPECT_EQ(Set.Err, "teshcfg: DOOR.CFG:2: SysopFirstName: is not well-formed UTF-8, the "
                       "locale's character set\n");
    // A length counts characters: forty "é" fill the forty-character line.
    std::string Forty;
    for (int I = 0; I < 40; ++I)
        Forty += "é";
    const auto Long = RunTeshcfg(
        {"--set", "BbsName=é☺⌂", "--set", "SysopFirstName=" + Forty, "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Long.ExitCode, 0) << Long.Err;
    const auto Saved = LoadFile(Dir / "DOOR.CFG");
    EXPECT_EQ(Saved.BbsName, "\x82\x01\x7f");
    EXPECT_EQ(Saved.SysopFirstName, std::string(40, '\x82'));
    const auto TooLong =
        RunTeshcfg({"--set", "SysopFirstName=" + Forty + "é", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(TooLong.ExitCode, 2);
    EXPECT_EQ(TooLong.Err,
              "teshcfg: DOOR.CFG:2: SysopFirstName: longer than the line's 40 characters\n");
}

TEST(CommandLineCharacters, ACharacterWithoutACodePage437ByteIsRefused) {
    const TScopedLocale In("C.UTF-8");
    TTempDir Dir;
    const auto Before = FormatDoorConfig(TDoorConfig{});
    WriteFileBytes(Dir / "DOOR.CFG", Before);
    const auto Euro = RunTeshcfg({"--set", "BbsName=5 €", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Euro.ExitCode, 2);
    EXPECT_EQ(Euro.Err, "teshcfg: DOOR.CFG:1: BbsName: holds the character \"€\" (U+20AC), "
                        "which code page 437 has none of\n");
    // A C1 control is named by its number only.
    const auto Csi = RunTeshcfg({"--set",
                                 "BbsName=\xc2\x9b"
                                 "2J",
                                 "DOOR.CFG"},
                                Dir.Path());
    EXPECT_EQ(Csi.ExitCode, 2);
    EXPECT_EQ(Csi.Err, "teshcfg: DOOR.CFG:1: BbsName: holds the character (U+009B), which code "
                       "page 437 has none of\n");
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Before);
}

// A value that is no well-formed UTF-8 is refused, never decoded by a lenient reading: an
// overlong form of "A" or "/" would else be stored as that character.
TEST(CommandLineCharacters, MalformedUtf8IsRefusedNeverStored) {
    const TScopedLocale In("C.UTF-8");
    TTempDir Dir;
    const auto Before = FormatDoorConfig(TDoorConfig{});
    WriteFileBytes(Dir / "DOOR.CFG", Before);
    for (const std::string Value : {
             "\xc1\x81",         // "A" in two bytes
             "\xe0\x81\x81",     // "A" in three bytes
             "\xf0\x80\x81\x81", // "A" in four bytes
             "\xe0\x9f\xbf",     // U+07FF in three bytes
             "\xed\xa0\x80",     // a surrogate, U+D800
             "\xf4\x90\x80\x80", // beyond U+10FFFF
             "\xc3",             // cut short
             "\xc3"
             "A", // cut short by an ASCII letter
         }) {
        const auto Run = RunTeshcfg({"--set", "BbsName=x" + Value, "DOOR.CFG"}, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 2) << Value.size();
        EXPECT_EQ(
            Run.Err,
            "teshcfg: DOOR.CFG:1: BbsName: is not well-formed UTF-8, the locale's character set\n")
            << Value.size();
    }
    EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Before);
}

// From cron or env -i (no LANG) the bytes of "é" are UTF-8's two, which the door would show as
// two other characters: refused, nothing written, unless --raw says they are the file's.
TEST(CommandLineCharacters, OtherLocalesRefuseBytesAbove0x7FUnlessRaw) {
    TTempDir Dir;
    const auto Before = FormatDoorConfig(TDoorConfig{});
    WriteFileBytes(Dir / "DOOR.CFG", Before);
    const std::string Refusal =
        "teshcfg: DOOR.CFG:1: BbsName: holds a byte above 0x7F, and the locale is not UTF-8, so "
        "its character is unknown: set a UTF-8 locale (such as LANG=C.UTF-8), or give --raw to "
        "store the bytes as they are\n";
    for (const char *Locale : {"C", "POSIX", "en_US.ISO-8859-1"}) {
        const TScopedLocale In(Locale);
        for (const auto &Args : std::vector<std::vector<std::string>>{
                 {"--set", "BbsName=Caf\xc3\xa9", "DOOR.CFG"},
                 {"--set", "BbsName=Caf\xc3\xa9", "--dry-run", "DOOR.CFG"},
                 {"--set", "BbsName=Caf\xc3\xa9", "--changed", "DOOR.CFG"}}) {
            const auto Set = RunTeshcfg(Args, Dir.Path());
            EXPECT_EQ(Set.ExitCode, 2) << Locale;
            EXPECT_EQ(Set.Err, Refusal) << Locale;
            EXPECT_EQ(Set.Out, "");
        }
        EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Before) << Locale;
    }
    {
        // Without any locale variable at all, as cron runs it.
        const TUnsetLocale NoLocale;
        const auto Bare = RunTeshcfg({"--set", "BbsName=Caf\xc3\xa9", "DOOR.CFG"}, Dir.Path());
        EXPECT_EQ(Bare.ExitCode, 2);
        EXPECT_EQ(Bare.Err, Refusal);
        EXPECT_EQ(ReadFileBytes(Dir / "DOOR.CFG"), Before);
    }
    const TScopedLocale In("C");
    const auto Set =
        RunTeshcfg({"--set", "BbsName=é", "--raw", "--changed", "DOOR.CFG"}, Dir.Path());
    EXPECT_EQ(Set.ExitCode, 0) << Set.Err;
    EXPECT_EQ(Set.Out, "BbsName:  -> \xc3\xa9\n");
    EXPECT_EQ(LoadFile(Dir / "DOOR.CFG").BbsName, "\xc3\xa9");
    // On a terminal control bytes, DEL and the 8-bit controls show as \xNN.
    TDoorConfig Config;
    Config.BbsName = "a\x7f"
                     "b\x1b"
                     "c\x9b"
                     "d\xe9";
    WriteFileBytes(Dir / "DOOR.CFG", FormatDoorConfig(Config));
    for (const auto &Args : std::vector<std::vector<std::string>>{{"--get", "BbsName", "DOOR.CFG"},
                                                                  {"--print", "DOOR.CFG"}}) {
        const auto Run = RunTeshcfgInTerminal(Args, Dir.Path());
        EXPECT_EQ(Run.ExitCode, 0);
        EXPECT_NE(Run.Out.find("a\\x7Fb\\x1Bc\\x9Bd\xe9"), std::string::npos) << Run.Out;
    }
}

} // namespace
