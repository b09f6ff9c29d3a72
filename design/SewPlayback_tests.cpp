// The sewing order the preview plays: the records the export writes, the threads, and the time
// left, which at the start must be the sewing check's estimate.

#include "design/SewPlayback.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "design/Document.h"
#include "design/DocumentTestLayers.h"
#include "design/Export.h"

namespace {

using testlayers::block;
using testlayers::stitch;

// A PES layer of the given blocks.
PESData layerOf(std::vector<StitchBlock> blocks) {
    PESData l;
    l.blocks = std::move(blocks);
    l.computeBounds();
    l.properties.type = kLayerPES;
    l.properties.typeName = "PES Stitch";
    l.sourceBlocks = l.blocks;
    return l;
}

// Blocks in written form: four threads (the second block repeats the first's colour: one
// thread), two trims in a row (one trim for the machine), a jump inside a run, and an empty last
// block of a new colour.
std::vector<StitchBlock> busyBlocks() {
    return {
        block(5, {stitch(0, 0, 1, 1), stitch(20, 0), stitch(40, 0)}),
        block(5, {stitch(40, 0, 1, 1), stitch(60, 10), stitch(80, 10)}),
        block(9, {stitch(60, 40), stitch(80, 40, 1, 2), stitch(80, 41, 1, 2), stitch(40, 40),
                  stitch(0, 80, 1, 1), stitch(10, 80)}),
        block(12, {stitch(10, 90), stitch(20, 90)}),
        block(3, {}),
    };
}

PESData busyDesign() {
    return layerOf(busyBlocks());
}

TEST(SewPlayback, AgreesWithTheCheckOnTheSameBlocks) {
    for (int spm : {300, 600, 1000}) {
        SewingCheckOptions options;
        options.stitchesPerMinute = spm;
        options.originX = 5;
        options.originY = 7;
        const SewPlayback play(busyBlocks(), 5, 7, options);
        const SewingReport report = checkSewing(busyBlocks(), options);
        EXPECT_DOUBLE_EQ(play.secondsLeft(0), report.seconds) << spm;
        EXPECT_EQ(play.colours().size(), report.colors.size()) << spm;
        EXPECT_EQ(play.recordCount(), 14u);
    }
}

TEST(SewPlayback, TimeLeftAtTheStartIsTheChecksEstimate) {
    struct Case {
        const char* name;
        PESData design;
        int spm;
    };
    const std::vector<Case> cases = {
        {"busy design, 600 spm", busyDesign(), 600},
        {"busy design, 850 spm", busyDesign(), 850},
        {"two colours", testlayers::twoColors(3, 7), 400},
        {"one line", testlayers::line(-100, 0, 100, 0, 4), 1000},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.appendLayer(c.design, "layer");
        SewingCheckOptions options;
        options.stitchesPerMinute = c.spm;
        const PESData merged = mergedDesign(doc);
        const SewingReport report = exportReport(merged, options);
        const SewPlayback play = SewPlayback::ofDocument(doc, options);
        EXPECT_DOUBLE_EQ(play.secondsLeft(0), report.seconds) << c.name;
        EXPECT_DOUBLE_EQ(play.totalSeconds(), report.seconds) << c.name;
        EXPECT_EQ(play.secondsLeft(play.recordCount()), 0.0) << c.name;
        EXPECT_EQ(play.colours().size(), report.colors.size()) << c.name;
        EXPECT_EQ(
            play.recordCount(),
            std::size_t(report.stitches + report.jumps) +
                std::size_t(std::count_if(play.records().begin(), play.records().end(),
                                          [](const SewRecord& r) { return r.type == pec::kTrim; })))
            << c.name;
        // Time only ever runs down.
        for (std::size_t p = 1; p <= play.recordCount(); ++p)
            ASSERT_LE(play.secondsLeft(p), play.secondsLeft(p - 1)) << c.name << " at " << p;
    }
}

TEST(SewPlayback, ThreadChangesAndTrimsCostWhereTheyHappen) {
    SewingCheckOptions options;  // 600 spm: 0.1 s a record, 30 s a thread, 6 s a trim
    const SewPlayback play(busyBlocks(), 0, 0, options);
    const auto& colours = play.colours();
    ASSERT_EQ(colours.size(), 4u);  // 5, 9, 12 and the empty 3
    EXPECT_EQ(colours[0].paletteIndex, 5);
    EXPECT_EQ(colours[1].paletteIndex, 9);
    EXPECT_EQ(colours[1].first, 6u);  // after 3 + 3 records of the one thread 5
    // The last record of thread 5 takes the change with it; the first trim of the run a trim.
    EXPECT_NEAR(play.secondsLeft(5) - play.secondsLeft(6), 30.0 + 0.1, 1e-9);
    EXPECT_NEAR(play.secondsLeft(6) - play.secondsLeft(7), 0.1, 1e-9);
    EXPECT_NEAR(play.secondsLeft(7) - play.secondsLeft(8), 6.0 + 0.1, 1e-9);
    // The second trim of the run is no new trim.
    EXPECT_NEAR(play.secondsLeft(8) - play.secondsLeft(9), 0.1, 1e-9);
    // The empty last thread still has to be changed: counted with the last record.
    const std::size_t n = play.recordCount();
    EXPECT_NEAR(play.secondsLeft(n - 1), 0.1 + 30.0, 1e-9);
}

TEST(SewPlayback, StartsAtTheCentreAndReachesTheFirstStitchByAJump) {
    Document doc;
    doc.appendLayer(testlayers::line(0, 0, 100, 0, 4), "a");
    const SewPlayback play = SewPlayback::ofDocument(doc, SewingCheckOptions());
    ASSERT_EQ(play.recordCount(), 3u);
    int32_t x = 0, y = 0;
    play.needleAt(0, x, y);
    EXPECT_EQ(x, 50);  // the merged design's centre
    EXPECT_EQ(y, 0);
    EXPECT_EQ(play.records()[0].type, pec::kJump);
    play.needleAt(3, x, y);
    EXPECT_EQ(x, 100);
    play.needleAt(99, x, y);  // clamped
    EXPECT_EQ(x, 100);
}

TEST(SewPlayback, ColourInSewingAndColourStarts) {
    const SewPlayback play(busyBlocks(), 0, 0, SewingCheckOptions());
    const std::size_t n = play.recordCount();
    EXPECT_EQ(play.colourAt(0), 0u);
    EXPECT_EQ(play.colourAt(5), 0u);
    EXPECT_EQ(play.colourAt(6), 1u);  // thread 9 is up before its first record is sewn
    EXPECT_EQ(play.colourAt(n), 2u);  // all done: the last thread that sewed
    EXPECT_EQ(play.colourStart(0), 0u);
    EXPECT_EQ(play.colourStart(2), 12u);
    EXPECT_EQ(play.colourStart(99), n);  // the empty thread starts at the end
}

TEST(SewPlayback, StatusTextCountsStitchesColoursAndTime) {
    Document doc;
    doc.appendLayer(testlayers::twoColors(3, 7), "layer");
    const SewPlayback play = SewPlayback::ofDocument(doc, SewingCheckOptions());
    // 6 records at 0.1 s and one thread change: 30.6 s, shown rounded.
    EXPECT_EQ(play.statusText(0), "Stitch 0 of 6 · Colour 1 of 2 · 0:31 left");
    EXPECT_EQ(play.statusText(3), "Stitch 3 of 6 · Colour 2 of 2 · 0:00 left");
    EXPECT_EQ(play.statusText(6), "Stitch 6 of 6 · Colour 2 of 2 · 0:00 left");

    auto thai = [](const std::string&) { return std::string("ฝีเข็ม %s/%s สี %i/%i เหลือ %s"); };
    EXPECT_EQ(play.statusText(0, thai), "ฝีเข็ม 0/6 สี 1/2 เหลือ 0:31");
    // A translation with other conversions would read the wrong arguments: English instead.
    auto broken = [](const std::string&) { return std::string("%i of %s"); };
    EXPECT_EQ(play.statusText(0, broken), "Stitch 0 of 6 · Colour 1 of 2 · 0:31 left");
}

TEST(SewPlayback, NumbersAndClock) {
    const std::vector<std::pair<uint64_t, std::string>> numbers = {
        {0, "0"},        {999, "999"},      {1000, "1,000"},
        {1234, "1,234"}, {20000, "20,000"}, {1000000, "1,000,000"}};
    for (const auto& [n, text] : numbers)
        EXPECT_EQ(groupThousands(n), text);
    const std::vector<std::pair<double, std::string>> clocks = {
        {0, "0:00"},     {59.4, "0:59"},    {59.6, "1:00"},    {760, "12:40"},
        {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {-5, "0:00"}};
    for (const auto& [s, text] : clocks)
        EXPECT_EQ(clockText(s), text) << s;
}

TEST(SewPlayback, ADesignWithoutStitchesHasNothingToPlay) {
    Document doc;
    doc.appendLayer(PESData(), "empty text");
    const SewPlayback play = SewPlayback::ofDocument(doc, SewingCheckOptions());
    EXPECT_TRUE(play.empty());
    EXPECT_TRUE(play.colours().empty());
    EXPECT_EQ(play.totalSeconds(), 0.0);
    EXPECT_EQ(play.colourAt(0), 0u);
    EXPECT_EQ(play.statusText(0), "Stitch 0 of 0 · Colour 0 of 0 · 0:00 left");
}

}  // namespace
