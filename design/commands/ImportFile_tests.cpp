// Importing a design file of any format the editor reads: the layer it gives, the colours of a
// colour file beside a format that stores none, and the reason a file is refused.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "design/commands/ImportCommand.h"
#include "formats/ColorFile.h"

namespace {

// Reads a corpus file in binary; a missing file gives an empty vector, which the tests assert
// against.
std::vector<uint8_t> corpusFile(const std::string& name) {
    std::ifstream in(std::string(MES_SOURCE_DIR) + "/formats/testdata/corpus-formats/" + name,
                     std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// Each listed format must decode with no sibling reader and no log, give over 1000 stitches, be
// typed as a PES layer, be centred at the origin and have one source block per block.
TEST(ImportFile, EveryReadableFormatOfTheCorpusGivesACentredDesignLayer) {
    const char* files[] = {"embmodder__Star.DST", "embmodder__Star.EXP", "embmodder__Star.JEF",
                           "embmodder__Star.XXX", "embmodder__Star.HUS",
                           "inkstitch-pyemb__Hopea.vp3"};
    for (const char* name : files) {
        const std::vector<uint8_t> bytes = corpusFile(name);
        ASSERT_FALSE(bytes.empty()) << name;
        PESData layer;
        std::string error;
        ASSERT_TRUE(ImportCommand::layerFromFile(bytes, name, {}, layer, nullptr, error))
            << name << ": " << error;
        EXPECT_GT(layer.stitchCount, 1000) << name;
        EXPECT_EQ(layer.properties.type, kLayerPES) << name;
        EXPECT_EQ(layer.centerX, 0) << name;
        EXPECT_EQ(layer.centerY, 0) << name;
        EXPECT_EQ(layer.sourceBlocks.size(), layer.blocks.size()) << name;
    }
}

// An EDR written from two colours is served for one name only, and every name asked for is
// recorded. The test checks that siblings were requested and that the first block took the EDR's
// first colour, red.
TEST(ImportFile, AColourFileBesideADstGivesItsThreads) {
    const std::vector<uint8_t> dst = corpusFile("embmodder__Star.DST");
    const std::vector<uint8_t> edr = colorfile::writeEdr({StitchBlock{0, Rgba{255, 0, 0, 255}, {}},
                                                         StitchBlock{0, Rgba{0, 0, 255, 255}, {}}});
    std::vector<std::string> asked;
    auto sibling = [&](const std::string& path, std::vector<uint8_t>& bytes) {
        asked.push_back(path);
        // "designs/star.edr", the stem plus the first extension in siblingNames, is the only
        // candidate that reads; every other name fails.
        if (path != "designs/star.edr")
            return false;
        bytes = edr;
        return true;
    };
    PESData layer;
    std::string error;
    ASSERT_TRUE(
        ImportCommand::layerFromFile(dst, "designs/star.dst", sibling, layer, nullptr, error));
    ASSERT_FALSE(asked.empty());
    ASSERT_FALSE(layer.blocks.empty());
    EXPECT_EQ(layer.blocks[0].color, (Rgba{255, 0, 0, 255}));
}

// Each case must be refused with a non-empty reason: a three-byte DST, a truncated PES header, an
// empty JEF and a text file of no known format.
TEST(ImportFile, ARefusedFileSaysWhy) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* name;
    } cases[] = {
        {{1, 2, 3}, "short.dst"},
        {{'#', 'P', 'E', 'S', '0', '0'}, "cut.pes"},
        {{}, "empty.jef"},
        {{'h', 'e', 'l', 'l', 'o'}, "notes.txt"},
    };
    for (const Case& c : cases) {
        PESData layer;
        std::string error;
        EXPECT_FALSE(ImportCommand::layerFromFile(c.bytes, c.name, {}, layer, nullptr, error))
            << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // A refused import leaves the layer with no stitches.
        EXPECT_EQ(layer.stitchCount, 0) << c.name;
    }
}

}  // namespace
