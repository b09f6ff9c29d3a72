#include "app/RecentFiles.h"

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::string>;

TEST(RecentFiles, TextReadsOnePathALineWithoutBlanksRepeatsOrMoreThanEight) {
    struct Case {
        std::string text;
        Paths paths;
    };
    const Case cases[] = {
        {"", {}},
        {"/a.mpes\n/b.mpes\n", {"/a.mpes", "/b.mpes"}},
        {"/a.mpes\r\n\r\n/b.mpes", {"/a.mpes", "/b.mpes"}},  // CRLF, blank line, no last LF
        {"/a.mpes\n/a.mpes\n/ก.mpes\n", {"/a.mpes", "/ก.mpes"}},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {std::string("/x\0y\n", 5), {std::string("/x\0y", 4)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseRecentFiles(c.text), c.paths) << c.text;
        // What is written reads back the same.
        EXPECT_EQ(parseRecentFiles(recentFilesText(c.paths)), c.paths);
    }
}

TEST(RecentFiles, ANewFileGoesFirstAndTheOldestFallsOff) {
    Paths list;
    for (int i = 1; i <= 9; ++i)
        list = withRecentFile(list, std::to_string(i));
    EXPECT_EQ(list, (Paths{"9", "8", "7", "6", "5", "4", "3", "2"}));
    // One already listed moves to the front instead of appearing twice.
    EXPECT_EQ(withRecentFile(list, "5"), (Paths{"5", "9", "8", "7", "6", "4", "3", "2"}));
    // An empty path, or one that would break the one-a-line file, is not listed.
    EXPECT_EQ(withRecentFile(list, ""), list);
    EXPECT_EQ(withRecentFile(list, "a\nb"), list);
}

}  // namespace
