/*
 * Installs the built tree into a temporary folder with cmake and checks what arrives there, then
 * formats the manual page with groff and searches its text. The commands run through the shell,
 * and what they print is either discarded or redirected into a temporary folder and read back from
 * there. The tests share no state: each makes its own folder, and those that need groff are
 * skipped where it is absent. Installing does not build, so the build tree must be complete
 * beforehand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "support/run_binary.h"

namespace {

// Cuts the last component off the binary's path: "/work/build/teshcfg" gives "/work/build". This
// relies on the binary lying at the top of the build tree, where cmake looks for the install
// script.
std::string BuildDir() {
    const std::string Binary = TESHCFG_BINARY;
    return Binary.substr(0, Binary.rfind('/'));
}

// The result is a wait status, not an exit code (on Linux, exit code 1 comes back as 256), so
// callers compare it with 0 only.
int Shell(const std::string &Command) {
    return std::system(Command.c_str());
}

// A path in single quotes for the shell (the test's own paths hold no quote).
std::string Quoted(std::string_view Path) {
    // The parentheses matter: with braces this would be a string of two characters, the byte 1 and
    // the quote.
    std::string Result(1, '\'');
    Result += Path;
    Result += '\'';
    return Result;
}

TEST(Install, PutsTheBinaryManualLicenceChangelogAndCompletionUnderThePrefix) {
    TTempDir Prefix;
    ASSERT_EQ(
        Shell("cmake --install '" + BuildDir() + "' --prefix '" + Prefix.Path() + "' >/dev/null"),
        0);
    struct stat Info {};
    ASSERT_EQ(::stat((Prefix / "bin/teshcfg").c_str(), &Info), 0);
    EXPECT_TRUE(Info.st_mode & S_IXUSR);
    EXPECT_EQ(::stat((Prefix / "share/man/man1/teshcfg.1.gz").c_str(), &Info), 0);
    // The completions and the Ansible module where bash, zsh, fish and ansible look under the
    // prefix /usr.
    for (const char *File :
         {"share/bash-completion/completions/teshcfg", "share/zsh/vendor-completions/_teshcfg",
          "share/fish/vendor_completions.d/teshcfg.fish",
          "share/ansible/plugins/modules/teshcfg.py"})
        EXPECT_EQ(::stat((Prefix / File).c_str(), &Info), 0) << File;
    EXPECT_EQ(Shell(Quoted(Prefix / "bin/teshcfg") + " --version >/dev/null"), 0);

    // Debian's machine-readable copyright file, holding the licence's text.
    const auto Copyright = ReadFileBytes(Prefix / "share/doc/teshcfg/copyright");
    // Searching backwards from position 0 can match only at the very start, so the result is 0 or
    // npos.
    EXPECT_EQ(Copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/"
                              "copyright-format/1.0/\n",
                              0),
              0u)
        << Copyright;
    EXPECT_NE(Copyright.find("\nCopyright: 2026 the teshcfg authors\nLicense: Expat\n "
                             "Permission is hereby granted"),
              std::string::npos)
        << Copyright;
    // In this format a blank line within the licence is written as " ." and the other lines begin
    // with a blank.
    EXPECT_NE(Copyright.find("\n .\n THE SOFTWARE IS PROVIDED \"AS IS\""), std::string::npos);

    // The changelog's latest entry is the version the binary reports.
    const auto Version = RunTeshcfg({"--version"}).Out; // "teshcfg 1.0.0\n"
    ASSERT_EQ(Shell("gzip -dc " + Quoted(Prefix / "share/doc/teshcfg/changelog.gz") + " >" +
                    Quoted(Prefix / "changelog")),
              0);
    // For "teshcfg 1.0.0\n", 14 characters, this takes 14 - 9 = 5 from position 8: "1.0.0",
    // without the name and the newline. The changelog must then begin with "teshcfg (1.0.0) ".
    EXPECT_EQ(ReadFileBytes(Prefix / "changelog")
                  .rfind("teshcfg (" + Version.substr(8, Version.size() - 9) + ") ", 0),
              0u)
        << Version;
}

TEST(Install, TheManualPageFormatsWithoutWarnings) {
    if (Shell("command -v groff >/dev/null") != 0)
        GTEST_SKIP() << "groff is not installed";
    TTempDir Dir;
    const std::string Page = std::string(TESHCFG_SOURCE_DIR) + "/teshcfg.1";
    // With -z groff prints no page, only its warnings. They need not change the exit code, so the
    // file that catches them must be empty as well.
    ASSERT_EQ(Shell("groff -man -ww -z '" + Page + "' 2>'" + Dir / "warnings" + "'"), 0);
    EXPECT_EQ(ReadFileBytes(Dir / "warnings"), "");
    // The -P options keep colour sequences and overstriking out of the page; either could split up
    // the headings searched for below.
    ASSERT_EQ(
        Shell("groff -man -Tascii -P-cbou '" + Page + "' >'" + Dir / "page" + "' 2>/dev/null"), 0);
    const auto Text = ReadFileBytes(Dir / "page");
    for (const char *Section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS"})
        EXPECT_NE(Text.find(Section), std::string::npos) << Section;
}

// Every file installed for other programs to find (the shells' completions, the Ansible module)
// is named in the manual page's FILES where the Debian package puts it.
TEST(Install, TheManualPageNamesEveryFileInstalledForOtherPrograms) {
    if (Shell("command -v groff >/dev/null") != 0)
        GTEST_SKIP() << "groff is not installed";
    TTempDir Prefix;
    ASSERT_EQ(Shell("cmake --install " + Quoted(BuildDir()) + " --prefix " + Quoted(Prefix.Path()) +
                    " >/dev/null"),
              0);
    // Changing into the prefix first makes the listed paths relative, beginning with "share/". The
    // list itself is written outside share, so it does not list itself.
    ASSERT_EQ(Shell("cd " + Quoted(Prefix.Path()) +
                    " && find share -type f ! -path 'share/doc/*' ! -path 'share/man/*' | sort >" +
                    Quoted(Prefix / "files")),
              0);
    const std::string Page = std::string(TESHCFG_SOURCE_DIR) + "/teshcfg.1";
    ASSERT_EQ(Shell("groff -man -Tascii -P-cbou " + Quoted(Page) + " >" + Quoted(Prefix / "page") +
                    " 2>/dev/null"),
              0);
    const auto Text = ReadFileBytes(Prefix / "page");
    // Everything from the FILES heading to the end of the page is searched. Without that heading,
    // find gives npos and substr throws, which fails the test.
    const auto Files = Text.substr(Text.find("\nFILES\n"));
    const auto Installed = LinesOf(ReadFileBytes(Prefix / "files"));
    // Three completions and the Ansible module; a further installed file must be counted here and
    // named in the manual page.
    EXPECT_EQ(Installed.size(), 4u) << ReadFileBytes(Prefix / "files");
    for (const auto &File : Installed)
        EXPECT_NE(Files.find("/usr/" + File), std::string::npos) << File;
}

} // namespace
