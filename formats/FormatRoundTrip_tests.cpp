// Every writer of the registry against its own reader: the same stitches within 0.1 mm, the
// same colour changes, trims and jumps, the end record read back, for a design with a 30 mm
// move, 300 colour changes and stitches at the edge of the format's reach.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "formats/FormatRegistry.h"
#include "formats/StitchRecords.h"
#include "formats/TestStitches.h"

namespace {

using fixtures::block;
using fixtures::st;

// A stitch as the machine meets it: a run of jump records (and the trim in front of them) is one
// movement to where the run ends.
struct Event {
    int x, y;
    int type;
};

std::vector<std::vector<Event>> events(const std::vector<StitchBlock>& blocks) {
    std::vector<std::vector<Event>> out;
    for (const StitchBlock& b : blocks) {
        std::vector<Event> e;
        for (const Stitch& s : b.stitches) {
            const bool move = s.type != pec::kNormal;
            if (move && !e.empty() && e.back().type != pec::kNormal) {
                e.back().x = s.x;
                e.back().y = s.y;
                if (s.type == pec::kTrim)
                    e.back().type = pec::kTrim;
                continue;
            }
            e.push_back({s.x, s.y, s.type});
        }
        out.push_back(e);
    }
    return out;
}

// A small design that every format can carry: 2 colours, a 30 mm jump, a trim, a long jump,
// short and record-sized stitches.
std::vector<StitchBlock> sampleDesign() {
    std::vector<Stitch> a = {st(-200, -100, pec::kJump, 1)};
    for (int i = 1; i <= 20; ++i)
        a.push_back(st(-200 + 5 * i, -100 + (i % 2 ? 40 : 0)));
    a.push_back(st(200, -60, pec::kJump, 1));  // 30 mm to the right
    a.push_back(st(210, -60));
    a.push_back(st(331, -60));  // 12.1 mm, one DST record
    a.push_back(st(340, 0, pec::kTrim, 1));
    a.push_back(st(345, 5));
    std::vector<Stitch> b = {st(-300, 250, pec::kJump, 1)};
    for (int i = 1; i <= 10; ++i)
        b.push_back(st(-300 + 7 * i, 250 - 3 * i));
    return {block(5, a), block(2, b)};
}

// 300 colour changes: 301 short blocks of alternating threads.
std::vector<StitchBlock> manyColors() {
    std::vector<StitchBlock> blocks;
    for (int i = 0; i < 301; ++i) {
        const int x = 10 + (i % 20) * 30, y = (i / 20) * 30;
        blocks.push_back(block(uint8_t(i % 2 ? 20 : 13),
                               {st(x, y, pec::kJump, 1), st(x + 10, y), st(x + 10, y + 10)}));
    }
    return blocks;
}

// Stitches at the edge of what the format keeps, reached by long jumps.
std::vector<StitchBlock> atTheEdge(int32_t limit) {
    return {block(5, {st(limit, -limit, pec::kJump, 1), st(limit - 10, -limit),
                      st(-limit, limit, pec::kJump, 1), st(-limit, limit - 10),
                      st(0, 0, pec::kJump, 1), st(5, 5)})};
}

void expectSame(const std::vector<StitchBlock>& written, const std::vector<StitchBlock>& read) {
    const auto a = events(written), b = events(read);
    ASSERT_EQ(a.size(), b.size()) << "colour changes differ";
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size()) << "block " << i;
        for (std::size_t k = 0; k < a[i].size(); ++k) {
            SCOPED_TRACE("block " + std::to_string(i) + " stitch " + std::to_string(k));
            EXPECT_LE(std::abs(a[i][k].x - b[i][k].x), 1);
            EXPECT_LE(std::abs(a[i][k].y - b[i][k].y), 1);
            EXPECT_EQ(a[i][k].type, b[i][k].type);
        }
    }
}

class WriterRoundTrip : public ::testing::TestWithParam<const FormatEntry*> {};

TEST_P(WriterRoundTrip, SampleDesignReadsBackTheSame) {
    const FormatEntry& f = *GetParam();
    const std::vector<StitchBlock> blocks = sampleDesign();
    const std::vector<uint8_t> bytes = f.write(DesignWriteInput{&blocks, 100, 100, "sample"});
    const DesignRead d = f.read(bytes.data(), bytes.size());
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.warning, "") << "the end record was not read back";
    expectSame(blocks, d.blocks);
    // The file is what detection finds for it (by magic, or by its extension).
    EXPECT_EQ(detectFormat(bytes.data(), bytes.size(), "x." + f.extensions[0]), &f);
}

TEST_P(WriterRoundTrip, ThreeHundredColourChanges) {
    const FormatEntry& f = *GetParam();
    const std::vector<StitchBlock> blocks = manyColors();
    const std::vector<uint8_t> bytes = f.write(DesignWriteInput{&blocks, 100, 100, ""});
    const DesignRead d = f.read(bytes.data(), bytes.size());
    ASSERT_TRUE(d.ok()) << d.error;
    expectSame(blocks, d.blocks);
}

TEST_P(WriterRoundTrip, StitchesAtTheCoordinateLimit) {
    const FormatEntry& f = *GetParam();
    const std::vector<StitchBlock> blocks = atTheEdge(f.maxCoordinate);
    const std::vector<uint8_t> bytes = f.write(DesignWriteInput{&blocks, 100, 100, ""});
    const DesignRead d = f.read(bytes.data(), bytes.size());
    ASSERT_TRUE(d.ok()) << d.error;
    expectSame(blocks, d.blocks);
}

// Every format may carry a move of its longest record, but not one unit more, in one record.
TEST_P(WriterRoundTrip, LongMovesAreSplitIntoTheFewestRecords) {
    const FormatEntry& f = *GetParam();
    const std::vector<StitchBlock> one = {block(5, {st(0, 0), st(f.maxStitch, 0)})};
    const std::vector<StitchBlock> two = {block(5, {st(0, 0), st(f.maxStitch + 1, 0)})};
    const auto b1 = f.write(DesignWriteInput{&one, 100, 100, ""});
    const auto b2 = f.write(DesignWriteInput{&two, 100, 100, ""});
    const DesignRead r1 = f.read(b1.data(), b1.size());
    const DesignRead r2 = f.read(b2.data(), b2.size());
    ASSERT_EQ(r1.blocks.size(), 1u);
    ASSERT_EQ(r2.blocks.size(), 1u);
    EXPECT_EQ(r1.blocks[0].stitches.size(), 2u);
    ASSERT_EQ(r2.blocks[0].stitches.size(), 3u);
    // Equal steps, the last one on the stitch.
    EXPECT_LE(std::abs(2 * r2.blocks[0].stitches[1].x - (f.maxStitch + 1)), 1);
    EXPECT_EQ(r2.blocks[0].stitches[2].x, f.maxStitch + 1);
}

std::vector<const FormatEntry*> writable() {
    std::vector<const FormatEntry*> out;
    for (const FormatEntry& f : formatRegistry()) {
        if (f.read && f.write)
            out.push_back(&f);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Formats, WriterRoundTrip, ::testing::ValuesIn(writable()),
                         [](const ::testing::TestParamInfo<const FormatEntry*>& p) {
                             return std::string(p.param->name);
                         });

}  // namespace
