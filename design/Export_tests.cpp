// The one export path: the merge the stick receives, its check and its bytes.

#include <gtest/gtest.h>

#include "design/Document.h"
#include "design/DocumentTestLayers.h"
#include "design/Export.h"
#include "formats/PES.h"

namespace {

TEST(Export, MergesLayersWithStitchesInOrderAndSkipsEmptyOnes) {
    Document doc;
    doc.appendLayer(testlayers::line(0, 0, 100, 0, 5), "a");
    // A default PESData has stitchCount 0, so mergedDesign skips it.
    doc.appendLayer(PESData(), "empty text");
    doc.appendLayer(testlayers::line(0, 50, 100, 50, 7), "b");
    const PESData merged = mergedDesign(doc);
    // Two three-stitch lines, 3 + 3 = 6; the empty layer adds nothing.
    EXPECT_EQ(merged.stitchCount, 6);
    ASSERT_EQ(merged.blocks.size(), 2u);
    // Different palette indexes (5, 7), so the blocks stay separate, in layer order.
    EXPECT_EQ(merged.blocks[0].colorIndex, 5);
    EXPECT_EQ(merged.blocks[1].colorIndex, 7);
    EXPECT_EQ(merged.minX, 0);
    // The bounds span both lines: x from 0, y down to 50.
    EXPECT_EQ(merged.maxY, 50);

    Document none;
    none.appendLayer(PESData(), "empty");
    EXPECT_EQ(mergedDesign(none).stitchCount, 0);
}

TEST(Export, TheReportChecksWhatTheBytesCarry) {
    Document doc;
    // From -2000 to 2000 is 4000 units of 0.1 mm, i.e. 400 mm.
    doc.appendLayer(testlayers::line(-2000, 0, 2000, 0, 5), "wide");  // 400 mm
    const PESData merged = mergedDesign(doc);
    SewingCheckOptions options;
    options.hoopW = 100;
    options.hoopH = 100;
    const SewingReport report = exportReport(merged, options);
    EXPECT_TRUE(report.stopsMachine());  // larger than the hoop
    // A 500 mm wide hoop fits the 400 mm line, and the report lists the single colour run, palette
    // 5.
    options.hoopW = 500;
    EXPECT_EQ(exportReport(merged, options).colors, (std::vector<uint8_t>{5}));

    const std::vector<uint8_t> bytes = exportBytes(merged, 100, 100);
    PES reader;
    ASSERT_TRUE(reader.loadBuffer(0, bytes.data(), bytes.size(), nullptr));
    PESData back;
    ASSERT_TRUE(back.createFromPES(&reader, nullptr));
    // Reading the bytes back keeps the width of the merge.
    EXPECT_EQ(back.maxX - back.minX, merged.maxX - merged.minX);
    // The stitches the check counted are the stitches written.
    int written = 0;
    for (const StitchBlock& b : exportedStitches(merged))
        written += static_cast<int>(b.stitches.size());
    // At least as many stitches are written as the merge holds, since the writer may add stitches
    // such as the jump to the first one.
    EXPECT_GE(written, merged.stitchCount);
}

}  // namespace
