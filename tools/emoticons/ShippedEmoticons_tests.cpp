// The emoticons shipped in data/Emoticon: every design in every size is a PES file our reader
// takes, has the documented size, stays within the stitch aims and composes into a layer through
// the undo history; the thumbnails are PNG pictures of their size; the quality report meets its
// aims.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "DesignFigures.h"
#include "EmoticonSet.h"
#include "design/Document.h"
#include "design/commands/ImportCommand.h"

namespace {

// Every path below is built from this folder under the source tree named by MES_SOURCE_DIR; the
// folder ends in a slash, so names are appended directly.
const std::string kRoot = std::string(MES_SOURCE_DIR) + "/data/Emoticon/";

// A missing or unreadable file gives an empty vector, which the tests check for instead of failing
// here.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// size indexes emoticons::kSizes (0 to 2 in the loops here) and n counts from 1: n = 13 gives
// PES/<that size's folder>/13.pes.
std::string designPath(int n, int size) {
    return kRoot + "PES/" + emoticons::kSizes[size].folder + "/" + std::to_string(n) + ".pes";
}

}  // namespace

TEST(ShippedEmoticons, EveryDesignLoadsHasItsSizeAndMeetsTheStitchAims) {
    for (int n = 1; n <= emoticons::kCount; ++n)
        for (int size = 0; size < 3; ++size) {
            SCOPED_TRACE(designPath(n, size));
            std::vector<uint8_t> bytes = readFile(designPath(n, size));
            ASSERT_FALSE(bytes.empty());
            PESData layer;
            ASSERT_TRUE(ImportCommand::layerFromPES(bytes, layer, nullptr));
            const emoticons::Figures f = emoticons::figuresOf(layer);
            const double side = std::max(f.width, f.height);
            // The larger side of the stitched area must be within 1 mm of the size's nominal
            // millimetres.
            EXPECT_NEAR(side, emoticons::kSizes[size].mm, 1.0);
            // The 1e-9 lets a shortest stitch computed as exactly 0.3 mm pass despite rounding.
            EXPECT_GE(f.shortest, 0.3 - 1e-9);
            EXPECT_LE(layer.colorList.size(), 8u);
            EXPECT_GE(layer.colorList.size(), 1u);
            // Only size index 1 has a stitch limit, the same one the quality report applies to
            // Medium designs.
            if (size == 1) {
                EXPECT_LT(layer.stitchCount, 12000);
            }
            // Centred on the origin, as the editor places an imported design.
            EXPECT_LE(std::abs(layer.centerX), 1);
            EXPECT_LE(std::abs(layer.centerY), 1);
        }
}

// Design 13 serves as the sample; the import runs through execute, so it enters doc.history and
// undo can take the document back to no layers.
TEST(ShippedEmoticons, ADesignComposesIntoALayerThroughTheUndoHistory) {
    for (int size = 0; size < 3; ++size) {
        Document doc;
        const std::vector<uint8_t> bytes = readFile(designPath(13, size));
        ASSERT_TRUE(execute(doc, std::make_shared<ImportBufferCommand>(doc, bytes)));
        ASSERT_EQ(doc.layerCount(), 1);
        EXPECT_GT(doc.layers[0].stitchCount, 500);
        EXPECT_EQ(doc.selectedIndex(), 0);
        EXPECT_EQ(doc.rows.size(), 1u);
        doc.history.undo();
        EXPECT_EQ(doc.layerCount(), 0);
    }
}

TEST(ShippedEmoticons, ThumbnailsArePicturesOfTheLargeDesigns) {
    // The eight-byte signature every PNG file starts with.
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int n = 1; n <= emoticons::kCount; ++n)
        for (int scale = 1; scale <= 2; ++scale) {
            const std::string path = kRoot + "PNG128/Large/" + std::to_string(n) +
                                     (scale == 2 ? "@2x.png" : ".png");
            SCOPED_TRACE(path);
            std::vector<uint8_t> png = readFile(path);
            // Bytes 16 to 23 hold the IHDR width and height read below, so the file must be longer
            // than 24 bytes.
            ASSERT_GT(png.size(), 24u);
            EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
            // PNG header fields are big-endian 32-bit numbers.
            auto be32 = [&](std::size_t at) {
                return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
            };
            EXPECT_EQ(be32(16), 128 * scale);  // IHDR width
            EXPECT_EQ(be32(20), 128 * scale);  // IHDR height
        }
}

// The summary line is matched exactly as report() in make-emoticons writes it; 147 is 49 emoticons
// in three sizes, so the test fails if the set's size changes.
TEST(ShippedEmoticons, QualityReportMeetsItsAimsAndReadmeListsTheSet) {
    std::vector<uint8_t> bytes = readFile(kRoot + "QUALITY.txt");
    const std::string report(bytes.begin(), bytes.end());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        report, m,
        std::regex("all 147 designs: coverage min ([0-9.]+)  outside max ([0-9.]+)  stitch "
                   "([0-9.]+)\\.\\.[0-9.]+ mm  run max ([0-9.]+) mm  Medium stitches max ([0-9]+)"
                   "  colour runs max ([0-9]+)  off the aims: ([0-9]+)")));
    // These limits are the defaults of Aims in make-emoticons, and group 7 counts the designs that
    // missed any aim.
    EXPECT_GE(std::stod(m[1]), 0.95);
    EXPECT_LE(std::stod(m[2]), 0.03);
    EXPECT_GE(std::stod(m[3]), 0.3);
    EXPECT_LE(std::stod(m[4]), 4.0);
    EXPECT_LT(std::stoi(m[5]), 12000);
    EXPECT_LE(std::stoi(m[6]), 8);
    EXPECT_EQ(std::stoi(m[7]), 0);

    bytes = readFile(kRoot + "README.md");
    const std::string readme(bytes.begin(), bytes.end());
    for (int i = 0; i < emoticons::kCount; ++i) {
        char row[64];
        // Each emoticon's row must start with its number and its code point in at least four hex
        // digits, the way readme() writes the table.
        std::snprintf(row, sizeof row, "| %d | U+%04X |", i + 1, emoticons::kSet[i].codePoint);
        EXPECT_NE(readme.find(row), std::string::npos) << row;
    }
    // The attribution's licence must be named, and the font's licence file must not be empty.
    EXPECT_NE(readme.find("CC-BY 4.0"), std::string::npos);
    EXPECT_FALSE(readFile(kRoot + "licences/twemoji-colr-font.LICENSE").empty());
}
