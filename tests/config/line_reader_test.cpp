#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "config/config.h"
#include "posix/file_descriptor.h"
#include "support/file_test_support.h"

namespace {

// One read, copied out of the TFileLine. Cut has a default so that the expected rows may leave it
// out.
struct TRead {
    std::string Text;
    TLineEnd End;
    bool Cut = false;
};

// Makes exactly Count reads instead of stopping at the end, so a test can ask for one more than
// the file holds and see PastEnd. ReadLine must return true for that read too.
std::vector<TRead> ReadLines(const std::string &Bytes, std::size_t Count, std::size_t Max = 255) {
    TTempDir Dir;
    WriteFileBytes(Dir / "f", Bytes);
    const int Fd = ::open((Dir / "f").c_str(), O_RDONLY);
    TLineReader Reader(Fd);
    std::vector<TRead> Lines;
    for (std::size_t I = 0; I < Count; ++I) {
        TFileLine Line;
        EXPECT_TRUE(Reader.ReadLine(Max, Line));
        Lines.push_back({Line.Text.Str(), Line.End, Line.Cut});
    }
    ::close(Fd);
    return Lines;
}

// The "\n\r" is two line ends, not one: the LF ends "d" and the CR ends an empty line.
TEST(LineReader, EndsLinesAtCrCrLfAndLoneLf) {
    const auto Lines = ReadLines("a\r\nb\rc\nd\n\re", 7);
    const TRead Expected[] = {{"a", TLineEnd::CrLf},  {"b", TLineEnd::Cr},
                              {"c", TLineEnd::Lf},    {"d", TLineEnd::Lf},
                              {"", TLineEnd::Cr},     {"e", TLineEnd::EndOfFile},
                              {"", TLineEnd::PastEnd}};
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        EXPECT_EQ(Lines[I].Text, Expected[I].Text) << "line " << I + 1;
        EXPECT_EQ(Lines[I].End, Expected[I].End) << "line " << I + 1;
    }
}

TEST(LineReader, CtrlZEndsTheFile) {
    const auto Lines = ReadLines("one\r\ntw\x1ao\r\nthree\r\n", 3);
    EXPECT_EQ(Lines[0].Text, "one");
    EXPECT_EQ(Lines[1].Text, "tw");
    EXPECT_EQ(Lines[1].End, TLineEnd::EndOfFile);
    EXPECT_EQ(Lines[2].Text, "");
    EXPECT_EQ(Lines[2].End, TLineEnd::PastEnd);
}

TEST(LineReader, CutsLongLinesAndSkipsTheRest) {
    const std::string Long(300, 'x');
    // With a limit of 79, the other 221 x's are skipped up to the CR LF, so "next" is read whole.
    // The Ctrl-Z comes while y's are being skipped and must still end the file.
    const auto Lines =
        ReadLines(Long + "\r\nnext\r\n" + std::string(100, 'y') + "\x1a" + "z", 3, 79);
    EXPECT_EQ(Lines[0].Text, std::string(79, 'x'));
    EXPECT_TRUE(Lines[0].Cut);
    EXPECT_EQ(Lines[1].Text, "next");
    EXPECT_FALSE(Lines[1].Cut);
    EXPECT_EQ(Lines[2].Text, std::string(79, 'y'));
    EXPECT_EQ(Lines[2].End, TLineEnd::EndOfFile);
}

TEST(LineReader, KeepsNulAndHighBytes) {
    // The explicit length keeps the bytes after the NUL, where a plain C string would end.
    const std::string Bytes("a\0b\xff\xb3", 5);
    EXPECT_EQ(ReadLines(Bytes + "\r\n", 1)[0].Text, Bytes);
}

// A CR at the end of one buffer and its LF at the start of the next are one line end.
TEST(LineReader, CrLfAcrossTheBufferBoundary) {
    // 65535 puts the CR in the last byte of a 64 KiB block and the LF in the next; the other two
    // keep the pair together on either side.
    for (std::size_t Before : {65535u, 65534u, 65536u}) {
        const auto Lines = ReadLines(std::string(Before, 'a') + "\r\nsecond\r\n", 3);
        EXPECT_EQ(Lines[0].Text.size(), 255u);
        EXPECT_EQ(Lines[0].End, TLineEnd::CrLf);
        EXPECT_EQ(Lines[1].Text, "second");
        EXPECT_EQ(Lines[2].End, TLineEnd::PastEnd);
    }
}

// Bytes read from the file's start before (the bytes a save's change check keeps) are the first
// the reader takes; the rest of the file follows them, a CR LF split between the two included,
// and a start that is the whole file is never followed by a read.
TEST(LineReader, BytesReadBeforeComeFirstAndTheFileFollows) {
    TTempDir Dir;
    WriteFileBytes(Dir / "f", "one\r\ntwo\r\nthree\r\n");
    const TFileDescriptor Fd(::open((Dir / "f").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(Fd);
    struct TCase {
        std::string Start;
        bool Whole;
        std::vector<std::string> Lines;
    };
    const TCase Cases[] = {
        {"one\r", false, {"one", "two", "three", ""}},
        {"one\r\ntw", false, {"one", "two", "three", ""}},
        // Not what the file holds: the file is not read again.
        {"ONE\r\n", true, {"ONE", "", "", ""}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Start);
        TLineReader Reader(Fd.Get(), Case.Start, Case.Whole);
        for (const auto &Expected : Case.Lines) {
            TFileLine Line;
            ASSERT_TRUE(Reader.ReadLine(255, Line));
            EXPECT_EQ(Line.Text.Str(), Expected);
            EXPECT_EQ(Line.End, Expected.empty() ? TLineEnd::PastEnd : TLineEnd::CrLf);
        }
        EXPECT_TRUE(Reader.AtEnd());
    }
}

// A first line of a gigabyte (a sparse file, so the disk is spared) loads with the address space
// held to 256 MiB.
TEST(LineReader, LoadsAGigabyteLineInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    TTempDir Dir;
    const auto Name = Dir / "HUGE.CFG";
    {
        const int Fd = ::open(Name.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_EQ(::ftruncate(Fd, 1L << 30), 0);
        const std::string Rest = "\r\nSysop\r\n";
        ASSERT_EQ(::pwrite(Fd, Rest.data(), Rest.size(), 1L << 30),
                  static_cast<ssize_t>(Rest.size()));
        ::close(Fd);
    }
    const int Code = RunInChild(
        [&Name] {
            // Set in the child only, so that the tests after this one keep their address space.
            const rlimit Limit{256L << 20, 256L << 20};
            if (::setrlimit(RLIMIT_AS, &Limit) != 0)
                return 2;
            TDoorConfig Config;
            const auto Result = LoadDoorConfig(Name, Config);
            return Result.Status == TLoadStatus::Opened && Config.BbsName.size() == 255 &&
                           Config.SysopFirstName == "Sysop"
                       ? 0
                       : 1;
        },
        false);
    EXPECT_EQ(Code, 0);
}

} // namespace
