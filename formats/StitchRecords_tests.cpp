// The shared record encoder and block builder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/StitchRecords.h"
#include "formats/TestStitches.h"

namespace {

using fixtures::block;
using fixtures::st;

// What a sink receives, as text: "s dx dy", "j dx dy", "t", "c", "e".
struct Recorder : records::Sink {
    std::vector<std::string> log;
    void stitch(int dx, int dy) override {
        log.push_back("s " + std::to_string(dx) + " " + std::to_string(dy));
    }
    void jump(int dx, int dy) override {
        log.push_back("j " + std::to_string(dx) + " " + std::to_string(dy));
    }
    void trim() override { log.push_back("t"); }
    void colorChange() override { log.push_back("c"); }
    void end() override { log.push_back("e"); }
};

TEST(StitchRecords, LongMovesAreSplitIntoTheFewestEqualRecords) {
    Recorder r;
    records::writeRecords(
        {block(5, {st(300, 0, pec::kJump, 1), st(300, 250), st(300, 250, pec::kTrim, 1)}),
         block(2, {st(0, 0, pec::kNormal, 1), st(1, 0)})},
        121, r);
    EXPECT_EQ(r.log, (std::vector<std::string>{"j 100 0", "j 100 0", "j 100 0",  // 30 mm jump
                                               "s 0 83", "s 0 84", "s 0 83",     // 25 mm stitch
                                               "t",                              // trim in place
                                               "c", "j -100 -83", "j -100 -84", "j -100 -83",
                                               "s 1 0", "e"}));
}

TEST(StitchRecords, FirstStitchAwayFromTheStartIsAJumpAndLeftOutTypesAreSkipped) {
    Recorder r;
    Stitch hidden = st(7, 7);
    hidden.type = 0x04;
    records::writeRecords({block(5, {st(10, 0), hidden, st(12, 0)})}, 121, r);
    EXPECT_EQ(r.log, (std::vector<std::string>{"j 10 0", "s 2 0", "e"}));
}

TEST(StitchRecords, BuilderTypesTrimsAndDropsWhatMeansNothing) {
    std::vector<std::size_t> colours;
    records::Builder b([&colours](std::size_t i, StitchBlock& blk) {
        colours.push_back(i);
        blk.colorIndex = uint8_t(i);
    });
    b.trim();  // nothing sewn yet: nothing to cut
    b.jump(10, 10);
    b.stitch(1, 0);
    b.trim();
    b.jump(5, 0);  // the trimmed move
    b.trim();
    b.stitch(1, 1);  // a trim where the needle stands, then the stitch
    b.colorChange();
    b.colorChange();  // colour 1 has no stitch: no block
    b.stitch(0, 1);
    b.trim();  // the last trim stays, where the needle stands
    const std::vector<StitchBlock> blocks = b.take();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(colours, (std::vector<std::size_t>{0, 2}));
    const std::vector<std::vector<int>> want0 = {{10, 10, pec::kJump},
                                                 {11, 10, pec::kNormal},
                                                 {16, 10, pec::kTrim},
                                                 {16, 10, pec::kTrim},
                                                 {17, 11, pec::kNormal}};
    ASSERT_EQ(blocks[0].stitches.size(), want0.size());
    for (std::size_t i = 0; i < want0.size(); ++i) {
        const Stitch& s = blocks[0].stitches[i];
        EXPECT_EQ(std::vector<int>({s.x, s.y, s.type}), want0[i]) << i;
        EXPECT_EQ(s.longForm, s.type == pec::kNormal ? 0 : 1);
    }
    ASSERT_EQ(blocks[1].stitches.size(), 2u);
    EXPECT_EQ(blocks[1].stitches[1].type, pec::kTrim);
    EXPECT_EQ(blocks[1].stitches[1].y, 12);
}

}  // namespace
