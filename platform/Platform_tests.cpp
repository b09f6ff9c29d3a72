// The pure helpers are checked against what the Windows calls expect; the system services are
// checked through the real system, so that the same tests run on Linux and, cross-built, under
// Wine (wide paths, Winsock).
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace {

using platform::splitCommandLine;

// Test literals are written in UTF-8 and converted here to the UTF-16 that the platform's text and
// command-line helpers take.
std::u16string u16(const std::string& utf8) {
    return platform::utf16FromUtf8(utf8);
}

TEST(PlatformText, Utf8AndUtf16RoundTrip) {
    // The samples cover the empty string, plain ASCII, a Windows path with Thai folder names and
    // backslashes, and a mix where the emoji takes four UTF-8 bytes and Ä takes two.
    const std::string samples[] = {"", "abc", "C:\\Users\\สมชาย\\AppData", "ไทย 😀 Ä"};
    for (const std::string& s : samples)
        EXPECT_EQ(platform::utf8FromUtf16(u16(s)), s) << s;
    // Thai letters are one unit each, the emoji a surrogate pair.
    EXPECT_EQ(u16("ก😀"), (std::u16string{0x0E01, 0xD83D, 0xDE00}));
}

TEST(PlatformText, BrokenInputBecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::u16string out;
    };
    // For a sequence cut short, each of its leading bytes is expected to become its own U+FFFD,
    // while an overlong form or an encoded surrogate becomes a single U+FFFD.
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xE0\xB8", u"\uFFFD\uFFFD"},  // a Thai letter cut short
        {"\xC0\xAF", u"\uFFFD"},        // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD"},    // an encoded surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(u16(c.in), c.out) << c.in;
    // A lone high surrogate at the end of UTF-16 becomes EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(platform::utf8FromUtf16(std::u16string{u'a', char16_t(0xD800)}), "a\xEF\xBF\xBD");
}

TEST(PlatformText, CommandLineSplitsLikeCommandLineToArgvW) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    // The cases follow these quoting rules: backslashes not followed by a quote are literal; 2n
    // backslashes before a quote give n backslashes and the quote toggles quoting; 2n+1
    // backslashes give n backslashes and a literal quote; "" inside quotes yields one quote. For
    // example, a\\"b c" gives a\b c. The program name in the first token treats backslashes
    // literally and only drops its quotes.
    const Case cases[] = {
        {R"(mes.exe)", {"mes.exe"}},
        {R"("C:\Program Files\MES\mes.exe" "D:\งาน\ชื่อ.mpes")",
         {R"(C:\Program Files\MES\mes.exe)", R"(D:\งาน\ชื่อ.mpes)"}},
        {"mes  a\tb   ", {"mes", "a", "b"}},
        {R"(mes a\\b c\d)", {"mes", R"(a\\b)", R"(c\d)"}},
        {R"(mes "a b"c d)", {"mes", "a bc", "d"}},
        {R"(mes a\"b)", {"mes", R"(a"b)"}},
        {R"(mes a\\"b c")", {"mes", R"(a\b c)"}},
        {R"(mes a\\\"b)", {"mes", R"(a\"b)"}},
        {R"(mes "a""b" c)", {"mes", R"(a"b)", "c"}},
        {R"(mes "" x)", {"mes", "", "x"}},
        {R"(C:\dir\"odd name"\mes.exe x)", {R"(C:\dir\odd name\mes.exe)", "x"}},
        {R"(mes "unterminated arg)", {"mes", "unterminated arg"}},
    };
    // Each argument is converted back to UTF-8 so that a failure prints readable strings.
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const std::u16string& a : splitCommandLine(u16(c.line)))
            got.push_back(platform::utf8FromUtf16(a));
        EXPECT_EQ(got, c.args) << c.line;
    }
}

TEST(PlatformText, DialogFilterStringIsZeroSeparatedAndDoublyEnded) {
    const std::vector<platform::DialogFilter> filters = {{"PES Project Files (*.mpes)", "*.mpes"},
                                                         {"ไฟล์ทั้งหมด (*.*)", "*.*"}};
    // Each description and each pattern ends in one NUL, and the list ends with a second NUL, so
    // the last pattern is followed by two.
    const std::u16string expected = u"PES Project Files (*.mpes)" + std::u16string(1, u'\0') +
                                    u"*.mpes" + std::u16string(1, u'\0') + u"ไฟล์ทั้งหมด (*.*)" +
                                    std::u16string(1, u'\0') + u"*.*" + std::u16string(2, u'\0');
    EXPECT_EQ(platform::dialogFilterString(filters), expected);
    // An empty list still yields the two terminating NULs.
    EXPECT_EQ(platform::dialogFilterString({}), std::u16string(2, u'\0'));
}

TEST(PlatformText, WinsockErrorsMapOntoErrno) {
    struct Case {
        int winsock;
        int posix;
    };
    // 0 (no error) maps to 0, and codes with no POSIX counterpart, such as 11001 or an arbitrary
    // 12345, map to -1.
    const Case cases[] = {{0, 0},
                          {10061, ECONNREFUSED},
                          {10060, ETIMEDOUT},
                          {10054, ECONNRESET},
                          {10035, EWOULDBLOCK},
                          {10057, ENOTCONN},
                          {10022, EINVAL},
                          {11001, -1},
                          {12345, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::errnoFromWinsock(c.winsock), c.posix) << c.winsock;
}

// ---- The real system ----

class PlatformFiles : public ::testing::Test {
protected:
    // The starting directory is recorded so TearDown can restore it, since one test changes the
    // working directory and a failed assertion would otherwise leave it changed for later tests.
    void SetUp() override {
        start_ = platform::currentDirectory();
        ASSERT_FALSE(start_.empty());
    }
    void TearDown() override { platform::setCurrentDirectory(start_); }
    std::string start_;
};

TEST_F(PlatformFiles, ThaiNamedFileIsWrittenFoundAndRead) {
    // A Thai file name exercises the wide-path conversion on Windows.
    const std::string path = start_ + "/แบบ-ทดสอบ.txt";
    std::FILE* f = platform::openFile(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("สวัสดี", f);
    std::fclose(f);
    EXPECT_TRUE(platform::fileExists(path));
    f = platform::openFile(path, "rb");
    ASSERT_NE(f, nullptr);
    char buffer[64] = {};
    // At most 63 bytes are read, which is enough for the 18 UTF-8 bytes of the six Thai
    // characters.
    const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buffer, got), "สวัสดี");
    EXPECT_TRUE(platform::removeFile(path));
    EXPECT_FALSE(platform::fileExists(path));
    // A second removal of the same file reports failure.
    EXPECT_FALSE(platform::removeFile(path));
    EXPECT_FALSE(platform::fileExists(start_ + "/ไม่มี.txt"));
    EXPECT_FALSE(platform::fileExists(""));
    // fileExists is false for a directory even though the path exists.
    EXPECT_FALSE(platform::fileExists(start_));  // a folder
}

TEST_F(PlatformFiles, WorkingDirectoryChangesToAThaiFolderAndBack) {
    EXPECT_FALSE(platform::setCurrentDirectory(""));
    EXPECT_FALSE(platform::setCurrentDirectory(start_ + "/ไม่มีโฟลเดอร์นี้"));
    // Both failed changes must leave the working directory where it was.
    EXPECT_EQ(platform::currentDirectory(), start_);
    const std::string folder = platform::executableFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(platform::setCurrentDirectory(folder));
    // The system may spell the folder with other separators; it must name the same place.
    std::FILE* f = platform::openFile("platform-cwd-probe", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(platform::fileExists(folder + "/platform-cwd-probe"));
    // The relative name resolves against the new working directory; TearDown then moves back.
    EXPECT_TRUE(platform::removeFile("platform-cwd-probe"));
}

TEST(PlatformProcess, ArgumentsAreTheProgramsOwn) {
    char program[] = "prog";
    // argv is shaped as main receives it: mutable strings ending in a null pointer.
    char* argv[] = {program, nullptr};
    const std::vector<std::string> args = platform::commandLineArguments(1, argv);
    ASSERT_FALSE(args.empty());
    // Linux hands argv on; Windows reads its own command line, which names the test binary.
    EXPECT_TRUE(args[0] == "prog" || args[0].find("platform_tests") != std::string::npos)
        << args[0];
}

TEST(PlatformProcess, WineIsRecognisedOnlyUnderWine) {
    // Empty on Linux and on Windows itself; under Wine a version such as "8.0".
    const std::string wine = platform::wineVersion();
    if (!wine.empty()) {
        EXPECT_NE(wine.find('.'), std::string::npos) << wine;
    }
}

TEST(PlatformWindow, NoWindowIsNotMaximisedAndHasNoIcon) {
    // A null window handle is handled as no window rather than dereferenced.
    EXPECT_FALSE(platform::isWindowMaximized(nullptr));
    EXPECT_FALSE(platform::setWindowIconFromResources(nullptr));
}

// ---- Sockets over loopback ----

TEST(PlatformSockets, LoopbackConnectionCarriesBytesBothWays) {
    // Networking is started before any socket call and stopped at the end of the test.
    ASSERT_TRUE(platform::startNetwork());
    int port = 0;
    // Port 0 asks the system for any free loopback port, and the port it chose is written back
    // into port.
    const platform::Socket listener = platform::listenOnLoopback(0, port);
    ASSERT_NE(listener, platform::kNoSocket);
    ASSERT_GT(port, 0);

    // The server accepts one connection, echoes one read of up to 16 bytes, and closes. That close
    // is what makes the client's last read return 0.
    std::thread server([&] {
        const platform::Socket peer = platform::acceptConnection(listener);
        char buffer[16];
        const long n = platform::receiveSome(peer, buffer, sizeof buffer);
        if (n > 0)
            platform::sendSome(peer, buffer, std::size_t(n));
        platform::closeSocket(peer);
    });

    std::uint32_t address = 0;
    ASSERT_TRUE(platform::resolveIPv4("127.0.0.1", address));
    const platform::Socket s = platform::openTcpSocket();
    ASSERT_NE(s, platform::kNoSocket);
    // The connect is made non-blocking so that a stalled attempt is bounded by the 5000 ms wait
    // instead of hanging the test.
    ASSERT_TRUE(platform::setNonBlocking(s, true));
    const platform::ConnectStart start = platform::startConnect(s, address, port);
    ASSERT_NE(start, platform::ConnectStart::Failed) << platform::lastSocketErrno();
    if (start == platform::ConnectStart::InProgress) {
        ASSERT_EQ(platform::waitSocket(s, true, 5000), 1);
        // A result of 0 from connectResult means the pending connect succeeded.
        ASSERT_EQ(platform::connectResult(s), 0);
    }
    // The socket goes back to blocking mode so that send and receive act on the whole four bytes.
    ASSERT_TRUE(platform::setNonBlocking(s, false));
    EXPECT_EQ(platform::sendSome(s, "ping", 4), 4);
    ASSERT_EQ(platform::waitSocket(s, false, 5000), 1);
    // The zeroed 8-byte buffer still ends in a NUL after the 4-byte reply, which EXPECT_STREQ
    // needs.
    char reply[8] = {};
    EXPECT_EQ(platform::receiveSome(s, reply, sizeof reply), 4);
    EXPECT_STREQ(reply, "ping");
    // The join ensures the peer has closed before the end of stream is checked.
    server.join();
    // The peer has closed: the end of the stream reads as 0 bytes.
    EXPECT_EQ(platform::receiveSome(s, reply, sizeof reply), 0);
    platform::closeSocket(s);
    platform::closeSocket(listener);
    platform::stopNetwork();
}

TEST(PlatformSockets, RefusedConnectReadsAsEconnrefused) {
    int port = 0;
    // A listener is opened on a free port and closed at once, so nothing listens there and the
    // connect should be refused.
    platform::closeSocket(platform::listenOnLoopback(0, port));
    std::uint32_t address = 0;
    ASSERT_TRUE(platform::resolveIPv4("127.0.0.1", address));
    const platform::Socket s = platform::openTcpSocket();
    ASSERT_NE(s, platform::kNoSocket);
    platform::setNonBlocking(s, true);
    int error = 0;
    // The refusal can come at once as a failed start or later through connectResult; a Connected
    // result leaves error at 0, so the expectation fails.
    switch (platform::startConnect(s, address, port)) {
        case platform::ConnectStart::Failed:
            error = platform::lastSocketErrno();
            break;
        case platform::ConnectStart::InProgress:
            EXPECT_EQ(platform::waitSocket(s, true, 5000), 1);
            error = platform::connectResult(s);
            break;
        case platform::ConnectStart::Connected:
            break;
    }
    EXPECT_EQ(error, ECONNREFUSED) << std::strerror(error);
    platform::closeSocket(s);
}

TEST(PlatformSockets, NamesThatAreNoAddressAreRefused) {
    std::uint32_t address = 0;
    EXPECT_FALSE(platform::resolveIPv4("", address));
    // The .invalid top-level name is reserved and never resolves.
    EXPECT_FALSE(platform::resolveIPv4("no-such-host.invalid", address));
    EXPECT_TRUE(platform::resolveIPv4("10.1.2.3", address));
    // The address is kept in network byte order, so the first byte in memory is 10 and the last is
    // 3.
    const auto* b = reinterpret_cast<const unsigned char*>(&address);
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[3], 3);
}

}  // namespace
