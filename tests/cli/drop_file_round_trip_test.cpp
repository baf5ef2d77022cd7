// Every drop-file path and name that --set (and so the dialog) accepts loads back from a real
// file exactly as it was saved: a property over generated paths and names.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cli/cli_set.h"
#include "config/config.h"
#include "support/file_test_support.h"

namespace {

std::string Generated(std::mt19937 &Random, std::string_view Alphabet, std::size_t MinLength,
                      std::size_t MaxLength) {
    std::uniform_int_distribution<std::size_t> Length(MinLength, MaxLength);
    std::uniform_int_distribution<std::size_t> Pick(0, Alphabet.size() - 1);
    std::string Text(Length(Random), ' ');
    for (auto &C : Text)
        C = Alphabet[Pick(Random)];
    return Text;
}

std::string WithoutTrailingBlanks(std::string Text) {
    while (!Text.empty() && Text.back() == ' ')
        Text.pop_back();
    return Text;
}

TEST(DropFileRoundTrip, EveryAcceptedPathAndNameLoadsBackAsSaved) {
    const TTempDir Dir;
    const auto File = Dir / "DOOR.CFG";
    std::mt19937 Random(12);
    // Blanks, points, ":" and ";" in both; "\" in the path. The name's ";", "\" and ":" are
    // refused, and only those.
    constexpr std::string_view PathChars = "aZ9 .:;\\-";
    constexpr std::string_view NameChars = "aZ9 .-";
    constexpr std::string_view RefusedInName = ";\\:";
    int Accepted = 0;
    for (int Run = 0; Run < 800; ++Run) {
        const auto Path = Generated(Random, PathChars, 0, 40);
        auto Name = Generated(Random, NameChars, 1, 15);
        if (Run % 4 == 0) // one character the name line refuses
            Name[Random() % Name.size()] = RefusedInName[Random() % RefusedInName.size()];
        SCOPED_TRACE("path \"" + Path + "\", name \"" + Name + "\"");
        auto Values = DialogValuesOf(TDoorConfig{});
        const auto Refusals =
            ApplyAssignments({"DropFilePath=" + Path, "DropFileName=" + Name}, Values);
        const bool NameRefused = Name.find_first_of(";\\:") != std::string::npos;
        ASSERT_EQ(Refusals.size(), NameRefused ? 1u : 0u);
        if (NameRefused) {
            EXPECT_EQ(Refusals.front().Field, "DropFileName");
            continue;
        }
        ++Accepted;
        const auto Saved = ReadBack(Values, TDoorConfig{});
        WriteFileBytes(File, FormatDoorConfig(Saved));
        TDoorConfig Loaded;
        ASSERT_TRUE(LoadDoorConfig(File, Loaded).Loaded());
        EXPECT_EQ(Loaded.DropFilePath, Saved.DropFilePath);
        // A value loses its trailing blanks to the padding, in every line of the file.
        EXPECT_EQ(Loaded.DropFileName.Str(), WithoutTrailingBlanks(Saved.DropFileName.Str()));
        if (HasFailure())
            return;
    }
    EXPECT_GT(Accepted, 450);
}

} // namespace
