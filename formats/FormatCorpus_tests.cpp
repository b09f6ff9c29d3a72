// The readers on real files written by other programs (formats/testdata/corpus-formats, with
// each file's source and licence in its MANIFEST.tsv). The manifest's notes give another
// reader's counts; where ours differ the table says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "formats/FormatRegistry.h"

namespace {

namespace fs = std::filesystem;

// MES_SOURCE_DIR comes from the build; the tests read the corpus from the source tree.
const fs::path kDir = fs::path(MES_SOURCE_DIR) / "formats/testdata/corpus-formats";

// Yields an empty vector when the file cannot be opened, which the tests assert against.
std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

struct Counts {
    int normal = 0;
    int jumps = 0;       // jump records that move
    int stillJumps = 0;  // jump records that move nothing
    int trims = 0;
    int32_t width = 0, height = 0;
};

// Classifies each stitch against the previous position, starting at (0, 0), so a jump landing
// where the needle already is counts as still. Width and height span every stitch of every type,
// jumps and trims included.
Counts countsOf(const DesignRead& d) {
    Counts c;
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    int32_t x = 0, y = 0;
    for (const StitchBlock& b : d.blocks) {
        for (const Stitch& s : b.stitches) {
            // Anything neither normal nor trim is counted as a jump.
            if (s.type == pec::kNormal)
                ++c.normal;
            else if (s.type == pec::kTrim)
                ++c.trims;
            else if (s.x == x && s.y == y)
                ++c.stillJumps;
            else
                ++c.jumps;
            // The position advances on every stitch type, so a still jump is judged against a
            // trim's or jump's target too.
            x = s.x;
            y = s.y;
            minX = std::min(minX, s.x);
            minY = std::min(minY, s.y);
            maxX = std::max(maxX, s.x);
            maxY = std::max(maxY, s.y);
        }
    }
    c.width = maxX - minX;
    c.height = maxY - minY;
    return c;
}

// One corpus file: the format detection must report, its block count, and the counts countsOf must
// give.
struct Case {
    const char* file;
    const char* format;
    std::size_t blocks;
    Counts expected;
    const char* why;  // differences from the manifest's counts
};

// Star: 59.1 x 62.3 mm; Hopea: 119.8 x 49.2 mm; shamrock: 49.9 x 49.3 mm in every format.
const Case kCases[] = {
    {"embmodder__Star.DST",
     "DST",
     2,
     {2550, 5, 10, 0, 591, 623},
     "same 2550 stitches and 5 jumps; the other reader drops the 10 jumps that move nothing"},
    {"embmodder__Star.EXP",
     "EXP",
     2,
     {2555, 0, 0, 0, 591, 623},
     "same: 0x80 0x02 records are stitches"},
    {"embmodder__Star.JEF",
     "JEF",
     2,
     {2540, 1, 0, 1, 591, 623},
     "same stitches; the move of nothing after the colour change is a trim here (the stop code "
     "this program writes for a trim), nothing there"},
    {"embmodder__Star.HUS", "HUS", 2, {2552, 3, 0, 0, 591, 623}, "same"},
    {"embmodder__Star.VIP",
     "VIP",
     2,
     {2540, 2, 0, 0, 591, 623},
     "the other reader has no VIP reader; the stitches are Star's of the other formats"},
    {"embmodder__Star.XXX",
     "XXX",
     2,
     {2540, 4, 1, 0, 591, 623},
     "same 2540 stitches and 5 jump records, one of which moves nothing"},
    {"inkstitch-pyemb__Hopea.DST",
     "DST",
     2,
     {4044, 6, 2, 1, 1198, 492},
     "same stitches and trim; the 4 back-and-forth jumps are the trim (the other reader counts "
     "them as jumps), the jump after them is the trimmed move, 2 jumps move nothing"},
    {"inkstitch-pyemb__Hopea.exp", "EXP", 2, {4044, 8, 0, 0, 1198, 492}, "same"},
    {"inkstitch-pyemb__Hopea.jef",
     "JEF",
     2,
     {4045, 4, 0, 0, 1198, 492},
     "same; the move of nothing in front of the first stitch cuts no thread and is dropped"},
    {"libemb__shamrockin.jef", "JEF", 1, {1473, 2, 0, 0, 499, 493}, "same"},
    {"libemb__shamrockin.xxx",
     "XXX",
     1,
     {1472, 5, 0, 2, 499, 493},
     "same stitches and trims; a jump right after a trim is the trimmed move (one record "
     "fewer counted as a jump)"},
    {"inkstitch-pyemb__Hopea.vp3",
     "VP3",
     2,
     {4043, 1, 0, 2, 1198, 492},
     "4043 two-byte stitch records are in the file and 2 trims (80 03); the other reader counts "
     "one stitch more"},
    {"embmodder__geometric_objects.vp3",
     "VP3",
     4,
     {8262, 4, 0, 4, 823, 848},
     "8262 two-byte stitch records; the other reader also counts the short 80 01 moves (up to "
     "25.5 mm) as stitches, so 8270; here every 80 01 is a move without sewing (4 of them after "
     "a trim, so trimmed moves) and every 80 03 a "
     "trim"},
    {"embmodder__Embroidermodder.XXX",
     "XXX",
     1,
     {3408, 3, 1, 0, 2225, 514},
     "same 3408 stitches and 4 jump records, one of which moves nothing"},
};

// Each file in the corpus directory other than the manifest and README must have a manifest line.
TEST(FormatCorpus, EveryFileIsInTheManifest) {
    std::ifstream in(kDir / "MANIFEST.tsv");
    std::string manifest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& e : fs::directory_iterator(kDir)) {
        const std::string name = e.path().filename().string();
        if (name == "MANIFEST.tsv" || name == "README.md")
            continue;
        // Requiring the tab after the name makes it match a whole field: "Star.DST" is not found
        // inside "Star.DST.bak\t".
        EXPECT_NE(manifest.find(name + "\t"), std::string::npos) << name;
    }
}

// Detects the format from the bytes and file name, checks its name, reads through that entry and
// compares every count.
TEST(FormatCorpus, ReadsEveryFileWithTheExpectedStitches) {
    for (const Case& c : kCases) {
        // Attaches the file and the explanation of its expected numbers to any failure in this
        // iteration.
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        const std::vector<uint8_t> bytes = readFile(kDir / c.file);
        ASSERT_FALSE(bytes.empty());
        const FormatEntry* f = detectFormat(bytes.data(), bytes.size(), c.file);
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(f->name, c.format);
        const DesignRead d = f->read(bytes.data(), bytes.size());
        ASSERT_TRUE(d.ok()) << d.error;
        EXPECT_EQ(d.blocks.size(), c.blocks);
        const Counts got = countsOf(d);
        EXPECT_EQ(got.normal, c.expected.normal);
        EXPECT_EQ(got.jumps, c.expected.jumps);
        EXPECT_EQ(got.stillJumps, c.expected.stillJumps);
        EXPECT_EQ(got.trims, c.expected.trims);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

// The same design in several formats is the same shape: every stitch in the same place once the
// start points are put together.
// The colours of the Star in the formats that store them: VIP's hidden RGB values are XXX's.
TEST(FormatCorpus, ThreadsOfTheStar) {
    // Shadows the outer Case; only the file and its first two thread colours are checked.
    struct Case {
        const char* file;
        Rgba first, second;
    };
    const Case cases[] = {
        {"embmodder__Star.XXX", {0xE3, 0x31, 0x1F, 255}, {0xF7, 0xF3, 0xF7, 255}},
        {"embmodder__Star.VIP", {0xE3, 0x31, 0x1F, 255}, {0xF7, 0xF3, 0xF7, 255}},
        {"embmodder__Star.HUS", {0xFF, 0x00, 0x00, 255}, {0xFF, 0xFF, 0xFF, 255}},  // Red, White
        {"embmodder__Star.JEF", {0xFF, 0x5A, 0x27, 255}, {0xFF, 0xFF, 0xDC, 255}},  // 33, 51
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> bytes = readFile(kDir / c.file);
        const DesignRead d = readDesign(bytes.data(), bytes.size(), c.file);
        ASSERT_EQ(d.threads.size(), 2u);
        EXPECT_EQ(d.threads[0].color, c.first);
        EXPECT_EQ(d.threads[1].color, c.second);
        ASSERT_EQ(d.blocks.size(), 2u);
        // Only the second block's colour is compared, against the second thread read.
        EXPECT_EQ(d.blocks[1].color, c.second);
    }
}

TEST(FormatCorpus, SameDesignSameShapeInEveryFormat) {
    const std::vector<std::vector<const char*>> sets = {
        {"embmodder__Star.DST", "embmodder__Star.EXP", "embmodder__Star.JEF", "embmodder__Star.XXX",
         "embmodder__Star.HUS", "embmodder__Star.VIP"},
        {"inkstitch-pyemb__Hopea.DST", "inkstitch-pyemb__Hopea.exp", "inkstitch-pyemb__Hopea.jef"},
        {"libemb__shamrockin.jef", "libemb__shamrockin.xxx"},
    };
    for (const auto& set : sets) {
        // One list per file of the positions of sewn stitches only; jumps and trims differ between
        // formats and are left out.
        std::vector<std::vector<std::pair<int32_t, int32_t>>> shapes;
        for (const char* file : set) {
            const std::vector<uint8_t> bytes = readFile(kDir / file);
            const DesignRead d = readDesign(bytes.data(), bytes.size(), file);
            ASSERT_TRUE(d.ok()) << file;
            std::vector<std::pair<int32_t, int32_t>> sewn;
            for (const StitchBlock& b : d.blocks) {
                for (const Stitch& s : b.stitches) {
                    if (s.type == pec::kNormal)
                        sewn.emplace_back(s.x, s.y);
                }
            }
            shapes.push_back(sewn);
        }
        // Formats differ in a few records around the start, the colour change and the end (EXP
        // sews its 0x80 0x02 moves, Star's DST sews ten more stitches than its JEF): at least
        // 99 % of the stitches of the first file lie within 0.1 mm of a stitch of every other.
        for (std::size_t k = 1; k < shapes.size(); ++k) {
            SCOPED_TRACE(std::string(set[0]) + " vs " + set[k]);
            // A set for lookup; repeated positions collapse, which the nearness test does not
            // need.
            std::set<std::pair<int32_t, int32_t>> other(shapes[k].begin(), shapes[k].end());
            std::size_t found = 0;
            for (const auto& p : shapes[0]) {
                bool near = false;
                // Looks in the 3 x 3 neighbourhood, so a stitch one unit off on both axes
                // (diagonal) still counts as near.
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        near = other.count({p.first + dx, p.second + dy}) > 0;
                }
                found += near ? 1 : 0;
            }
            // The 99 % rule in integers: with 2550 stitches in the first file, found * 100 >=
            // 252450 needs found >= 2525.
            EXPECT_GE(found * 100, shapes[0].size() * 99);
            // Keeps the ratio check from passing on a nearly empty first shape.
            EXPECT_GE(shapes[0].size(), 1000u);
        }
    }
}

}  // namespace
