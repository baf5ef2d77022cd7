// README's Quick start names every Debian package that ./test.sh needs, as scripts/deps.sh, the
// one list the scripts read, has them: a package added there is added to the README's line too.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "support/file_test_support.h"

namespace {

std::set<std::string> Words(const std::string &Text) {
    std::set<std::string> All;
    std::istringstream In(Text);
    for (std::string Word; In >> Word;)
        All.insert(Word);
    return All;
}

// The packages of README's apt-get command, its continued lines joined.
std::set<std::string> ReadmePackages() {
    const std::string Readme = ReadFileBytes(std::string(TESHCFG_SOURCE_DIR) + "/README.md");
    const std::string Start = "sudo apt-get install -y --no-install-recommends ";
    const auto At = Readme.find(Start);
    if (At == std::string::npos)
        return {};
    std::string Command;
    for (auto Line = At + Start.size();;) {
        const auto End = Readme.find('\n', Line);
        std::string Text = Readme.substr(Line, End - Line);
        const bool Continued = !Text.empty() && Text.back() == '\\';
        if (Continued)
            Text.pop_back();
        Command += Text + " ";
        if (!Continued || End == std::string::npos)
            break;
        Line = End + 1;
    }
    return Words(Command);
}

std::string DepsList() {
    const std::string Command =
        "bash '" + std::string(TESHCFG_SOURCE_DIR) + "/scripts/deps.sh' --list @all";
    return ShellOutput(Command);
}

TEST(Documentation, TheQuickStartNamesEveryPackageOfTheTestsAsTheScriptsHaveThem) {
    const auto Listed = Words(DepsList());
    ASSERT_GT(Listed.size(), 10u);
    EXPECT_EQ(ReadmePackages(), Listed)
        << "README.md's apt-get line and ./scripts/deps.sh --list @all differ";
}

} // namespace
