// Loader, glyph builder, metrics, templates and pack cache.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "stitchfont/FontSizes.h"
#include "stitchfont/StitchPack.h"
#include "stitchfont/TestPack.h"
#include "stitchfont/TextComposer.h"

namespace {

// A pack path relative to the data folder. Its folder resolves to
// "/data/MIVO_FONTS/MIVOFONT_001/05/" in the test environment.
const char* const kPath = "MIVO_FONTS/MIVOFONT_001/05/stitch.pack";

// Each int is cut to its low byte, so only 0..255 is meant.
std::vector<uint8_t> bytesOf(std::initializer_list<int> list) {
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back(uint8_t(b));
    return v;
}

// Six bytes are a bare record header, which loadRecords skips (size <= 6). The seventh byte makes
// one zero-length record with code 0x41; 0x99 is left unread because 6 + 6 < 7 fails.
TEST(StitchPackLoad, SixByteFileHasNoGlyphSevenByteFileHasOneEmptyGlyph) {
    testpack::MemoryData data;
    data.files[kPath] = bytesOf({0x41, 0, 0, 0, 0, 0});
    StitchPack six;
    six.loadPack(kPath, data.env());
    EXPECT_EQ(six.glyphCount(), 0u);

    data.files[kPath] = bytesOf({0x41, 0, 0, 0, 0, 0, 0x99});
    StitchPack seven;
    seven.loadPack(kPath, data.env());
    ASSERT_EQ(seven.glyphCount(), 1u);
    EXPECT_TRUE(seven.glyphs().at(0x41).empty());
    EXPECT_TRUE(data.logged("1|StitchPack::loadPack|found 1 stitches"));
    EXPECT_EQ(seven.packFilePath(), kPath);
    // The expected folder ends with the separator that loadPack appends.
    EXPECT_EQ(seven.packFolderPath(), "/data/MIVO_FONTS/MIVOFONT_001/05/");
}

// 0x0A1 and 0x0EA1 share first byte 0xA1, so there are two glyphs, not three, and the later data
// {4, 5} wins. The traces print the whole keys, 161 and 3745.
TEST(StitchPackLoad, LaterRecordWithTheSameFirstByteWinsAndTracesTheWholeKey) {
    testpack::MemoryData data;
    std::vector<uint8_t> pack;
    testpack::appendRecord(pack, 0x000000A1, bytesOf({1, 2, 3}));
    testpack::appendRecord(pack, 0x00000EA1, bytesOf({4, 5}));
    testpack::appendRecord(pack, 0x00000042, bytesOf({6}));
    data.files[kPath] = pack;
    StitchPack p;
    p.loadPack(kPath, data.env());
    ASSERT_EQ(p.glyphCount(), 2u);
    EXPECT_EQ(p.glyphs().at(0xA1), bytesOf({4, 5}));
    EXPECT_TRUE(data.logged("0||stitch 161"));
    EXPECT_TRUE(data.logged("0||stitch 3745"));
}

// Records of characters beyond the single-byte codes carry the code point in the key's upper
// three bytes and a zero first byte; any other zero-first-byte key is an old-style record of
// code 0, which nothing composes.
TEST(StitchPackLoad, UnicodeRecordsAreKeyedByTheWholeKeyBesideSingleByteOnes) {
    testpack::MemoryData data;
    std::vector<uint8_t> pack;
    // The key is the code point shifted up one byte: 0xE9 << 8 = 0xE900, which is traced as 59648.
    testpack::appendRecord(pack, 0x0000E900, bytesOf({1}));   // é
    testpack::appendRecord(pack, 0x00014100, bytesOf({2}));   // Ł
    testpack::appendRecord(pack, 0x00201400, bytesOf({3}));   // em dash
    testpack::appendRecord(pack, 0x000000E9, bytesOf({4}));   // TIS-620 MAI EK
    // First byte 0 but rejected by isUnicodeCode, so it stays code 0 and is later replaced by the
    // 0x80E90000 record.
    testpack::appendRecord(pack, 0x00000100, bytesOf({5}));   // not a code point above 0x7F
    testpack::appendRecord(pack, 0x80E90000u, bytesOf({6}));  // top bit: not a code point
    data.files[kPath] = pack;
    StitchPack p;
    p.loadPack(kPath, data.env());
    // Five codes: three Unicode records, 0xE9, and code 0, shared by the last two records.
    ASSERT_EQ(p.glyphCount(), 5u);
    EXPECT_EQ(p.glyphs().at(stitchfont::unicodeCode(0xE9)), bytesOf({1}));
    EXPECT_EQ(p.glyphs().at(stitchfont::unicodeCode(0x141)), bytesOf({2}));
    EXPECT_EQ(p.glyphs().at(stitchfont::unicodeCode(0x2014)), bytesOf({3}));
    EXPECT_EQ(p.glyphs().at(0xE9), bytesOf({4}));
    EXPECT_EQ(p.glyphs().at(0), bytesOf({6}));  // the later of the two code-0 records
    EXPECT_FALSE(p.hasGlyph(stitchfont::kNoCode));
    EXPECT_TRUE(data.logged("0||stitch 59648"));
}

// Trace: the first record fits, the second claims 9 bytes with 8 left, so loadRecords returns
// false after the 0x41 glyph is stored.
TEST(StitchPackLoad, RecordPastTheEndStopsWithoutRecordingThePack) {
    testpack::MemoryData data;
    data.put("MIVO_FONTS/MIVOFONT_001/05/config.plist", testpack::plist({{"SpaceGap", 9}}));
    std::vector<uint8_t> pack;
    testpack::appendRecord(pack, 0x41, bytesOf({1, 2, 3}));
    testpack::appendRecord(pack, 0x42, bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    pack.resize(pack.size() - 1);  // the second record is one byte short
    data.files[kPath] = pack;
    StitchPack p;
    p.loadPack(kPath, data.env());
    EXPECT_EQ(p.glyphCount(), 1u);
    EXPECT_TRUE(p.hasGlyph(0x41));
    EXPECT_TRUE(data.logged("3|StitchPack::loadPack|Error out of length!"));
    EXPECT_TRUE(p.packFilePath().empty());
    EXPECT_TRUE(p.packFolderPath().empty());
    // config.plist exists here, but FontMetrics::load is reached only after a complete walk.
    EXPECT_EQ(p.metrics().spaceGap, 0);  // no metrics for a pack that did not load completely

    // A record whose length field alone points far beyond the file.
    data.files[kPath] = bytesOf({0x41, 0, 0, 0, 0xFF, 0xFF, 1, 2});
    StitchPack q;
    q.loadPack(kPath, data.env());
    // 6 + 0xFFFF runs far past the 8-byte file, so the first record already fails and the cleared
    // glyph map stays empty.
    EXPECT_EQ(q.glyphCount(), 0u);
}

TEST(StitchPackLoad, SamePathIsNotLoadedAgainAnotherPathReplacesTheGlyphs) {
    testpack::MemoryData data;
    data.files[kPath] = testpack::pack({{0x41, 10, 20}});
    data.files["other/stitch.pack"] = testpack::pack({{0x42, 10, 20}, {0x43, 10, 20}});
    StitchPack p;
    p.loadPack(kPath, data.env());
    // The read count taken after the first load proves the second call touches no file.
    const int reads = data.reads;
    p.loadPack(kPath, data.env());
    EXPECT_EQ(data.reads, reads);
    EXPECT_TRUE(data.logged("0|StitchPack::loadPack|this pack is already loaded!"));
    p.loadPack("other/stitch.pack", data.env());
    // The other path clears the old glyphs before reading: two glyphs, and 0x41 is gone.
    EXPECT_EQ(p.glyphCount(), 2u);
    EXPECT_FALSE(p.hasGlyph(0x41));
}

TEST(StitchPackLoad, MissingFileGivesAnEmptyPack) {
    testpack::MemoryData data;
    StitchPack p;
    p.loadPack(kPath, data.env());
    // No file leaves an empty byte buffer, which gives no records. createPES then refuses, because
    // the glyph map is empty.
    EXPECT_EQ(p.glyphCount(), 0u);
    EXPECT_EQ(p.createPES(0x41, data.env()), nullptr);
    EXPECT_TRUE(data.logged("3|StitchPack::createPES|Pack have not load yet!"));
}

TEST(StitchPackTrailer, BothValueForms) {
    // 0x8F has bit 7 set: (0xF << 8) | 0x38 = 3896, minus 4096 gives -200.
    EXPECT_EQ(StitchPack::trailerValue(0x38, 0x8F), -200);
    // Bit 7 set but bit 11 clear: 0x010 = 16 stays positive.
    EXPECT_EQ(StitchPack::trailerValue(0x10, 0x80), 16);
    EXPECT_EQ(StitchPack::trailerValue(0xC8, 0x80), 200);
    // hi 0x01 lacks bit 7, so only lo & 0x7F counts: 64.
    EXPECT_EQ(StitchPack::trailerValue(0x40, 0x01), 64);
    EXPECT_EQ(StitchPack::trailerValue(0xFF, 0x00), 127);
    // 0x7FF is the largest positive 12-bit value.
    EXPECT_EQ(StitchPack::trailerValue(0xFF, 0x87), 2047);
}

TEST(StitchPackGlyph, GlyphReaderIsAValidPesWithTheTrailerBounds) {
    testpack::MemoryData data;
    // Stitch data: (5, -3) short, then the end marker; trailer -200, 16, 200, 64.
    std::vector<uint8_t> g =
        bytesOf({0x05, 0x7D, 0xFF, 0x00, 0x38, 0x8F, 0x10, 0x80, 0xC8, 0x80, 0x40, 0x01});
    std::vector<uint8_t> pack;
    testpack::appendRecord(pack, 0x41, g);
    data.files[kPath] = pack;
    StitchPack p;
    p.loadPack(kPath, data.env());
    std::unique_ptr<PES> r = p.createPES(0x41, data.env());
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->hasSections());
    EXPECT_EQ(r->fontId(), 0x41);
    EXPECT_TRUE(r->lineListPending());
    EXPECT_EQ(r->bounds().minX, -200.0f);
    EXPECT_EQ(r->bounds().minY, 16.0f);
    EXPECT_EQ(r->bounds().maxX, 200.0f);
    EXPECT_EQ(r->bounds().maxY, 64.0f);
    EXPECT_EQ(r->width(), 400);
    EXPECT_EQ(r->height(), 48);
    ASSERT_EQ(r->colorIndexes().size(), 1u);
    EXPECT_EQ(r->colorIndexes()[0], 20u);
    // The short last stitch was normalised by the reader.
    EXPECT_EQ(r->stitchData(), bytesOf({0x05, 0x7D, 0x80, 0x00, 0x80, 0x00, 0xFF, 0x00}));
    const std::vector<uint8_t>& pec = r->pecHeader();
    // The origin bytes are putOrigin of the negated minima.
    EXPECT_EQ(pec[528], 0x90);  // -minX = 200 = 0x00C8
    EXPECT_EQ(pec[529], 0xC8);
    EXPECT_EQ(pec[530], 0xFF);  // -minY = -16: (-16 >> 8) | 0x90 keeps 0xFF
    EXPECT_EQ(pec[531], 0xF0);
    const std::vector<uint8_t>& h = r->pesSection();
    // minX -200 as 16 bits is 0xFF38.
    EXPECT_EQ(h[31] | h[32] << 8, 0xFF38);
    // Offset 45 is the last value of the second box copy (39 + 2 * 3), which is maxY.
    EXPECT_EQ(h[45] | h[46] << 8, 64);
    // Offset 79 holds the height.
    EXPECT_EQ(h[79] | h[80] << 8, 48);
    EXPECT_FALSE(data.logged("3|PES|EROR ERROR ERROR"));
}

// Glyph 0x41 has 3 bytes, fewer than the trailer needs, so it gets no reader. 0x42 is a trailer
// with no stitches and 0x43 has no end marker; both still get readers. 0x44 was never loaded.
TEST(StitchPackGlyph, HostileGlyphsNeverCrash) {
    testpack::MemoryData data;
    std::vector<uint8_t> pack;
    testpack::appendRecord(pack, 0x41, bytesOf({1, 2, 3}));  // shorter than the trailer
    testpack::appendRecord(pack, 0x42, bytesOf({0, 0, 0, 0, 0, 0, 0, 0}));  // trailer only
    testpack::appendRecord(pack, 0x43, bytesOf({0x05, 0x05, 0, 0, 0, 0, 0, 0, 0, 0}));  // no end
    data.files[kPath] = pack;
    StitchPack p;
    p.loadPack(kPath, data.env());
    EXPECT_EQ(p.createPES(0x41, data.env()), nullptr);
    EXPECT_NE(p.createPES(0x42, data.env()), nullptr);
    EXPECT_NE(p.createPES(0x43, data.env()), nullptr);
    EXPECT_EQ(p.createPES(0x44, data.env()), nullptr);
    EXPECT_TRUE(data.logged("3|StitchPack::createPES|Pack not contain a character D"));
    // Composing from such glyphs produces something or nothing, but stays inside its buffers.
    p.createPES("ABCABC", 3, 4, data.env());
}

// With the header template file missing, glyph readers are still built, but they hold no sections.
// The test expects composition to give null.
TEST(StitchPackGlyph, MissingTemplatesGiveReadersWithoutSections) {
    testpack::MemoryData data;
    data.files.erase(GlyphTemplates::kHeaderFile);
    data.files[kPath] = testpack::pack({{0x41, 10, 20}});
    StitchPack p;
    p.loadPack(kPath, data.env());
    std::unique_ptr<PES> r = p.createPES(0x41, data.env());
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->hasSections());
    EXPECT_EQ(p.createPES("AA", 0, 0, data.env()), nullptr);
}

TEST(GlyphTemplatesFiles, CommittedFilesMatchTheGeneratorAndSelfDescribe) {
    const GlyphTemplates::Buffers t = GlyphTemplates::make();
    // At least 81 bytes is what the last put16 at 79 in createPES needs to fit.
    ASSERT_GE(t.header.size(), 81u);
    // Bytes 8..11 of the header hold its own length, little-endian.
    EXPECT_EQ(t.header[8] | t.header[9] << 8 | t.header[10] << 16 | t.header[11] << 24,
              int(t.header.size()));
    // 532 bytes exactly fit putOrigin at 530, the last pecHeader field createPES writes.
    EXPECT_EQ(t.pecHeader.size(), 532u);
    auto read = [](const char* name) {
        std::ifstream in(std::string(MES_SOURCE_DIR) + "/data/" + name, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(GlyphTemplates::kHeaderFile), t.header);
    EXPECT_EQ(read(GlyphTemplates::kPecHeaderFile), t.pecHeader);
    EXPECT_EQ(read(GlyphTemplates::kGraphicsFile), t.graphics);
}

// A missing template file is read only once: the second get makes no reads and still returns an
// empty header.
TEST(GlyphTemplatesFiles, ReadOnceEvenWhenMissing) {
    testpack::MemoryData data;
    data.files.clear();
    FontEnv env = data.env();
    data.templates.get(env);
    const int reads = data.reads;
    data.templates.get(env);
    EXPECT_EQ(data.reads, reads);
    EXPECT_TRUE(data.templates.get(env).header.empty());
}

TEST(FontMetricsParse, KeysValuesOverwritesAndMissingKeys) {
    // Trace: the first InterCharacter (12) is overwritten by the later +15. The tab and "\r\n"
    // around -7 do not matter to between. KiteY is followed by a string line, so it is dropped and
    // reads 0. "abc" has no digits and gives 0. The "<dict>" and "</dict>" lines hold no key.
    const std::string text =
        "<dict>\n<key>InterCharacter</key>\n<integer>12</integer>\n"
        "<key>SpaceGap</key>\n\t<integer>-7</integer>\r\n"
        "<key>KiteY</key>\n<string>x</string>\n"  // no integer line: ignored
        "<key>BaseGap</key>\n<integer>abc</integer>\n"
        "<key>InterCharacter</key>\n<integer>+15</integer>\n"
        "<key>__KorKai</key>\n<integer>3</integer>\n</dict>\n";
    const FontMetrics m = FontMetrics::parse(text);
    EXPECT_EQ(m.interCharacter, 15);
    EXPECT_EQ(m.spaceGap, -7);
    EXPECT_EQ(m.kiteY, 0);
    EXPECT_EQ(m.baseGap, 0);
    EXPECT_EQ(m.get("__KorKai"), 3);
    // LineHeight is absent from the text and joins values as 0 through the named lookups.
    EXPECT_EQ(m.values.count("LineHeight"), 1u);  // absent named keys join the map as 0
    EXPECT_EQ(m.get("Nothing"), 0);
}

TEST(FontMetricsParse, MarkAndStackShiftsFromTheirKeys) {
    // "MarkX_A1_E8x" and "StackX_A1E8_" have the wrong length or misplaced underscores. "MarkZ"
    // has no valid axis, "G1" is not hex, and "MarkXA1_E8" is one character short. All stay only
    // in values.
    const std::string text = testpack::plist({
        {"MarkX_BB_D4", -12},
        {"MarkY_BB_D4", 3},
        {"MarkY_d4_e8", -5},  // lower-case hex digits read too
        {"StackX_BB_D4", 7},
        {"MarkX_A1_E8x", 1},  // anything else is an ordinary key
        {"MarkZ_A1_E8", 1},
        {"MarkX_G1_E8", 1},
        {"MarkXA1_E8", 1},
        {"StackX_A1E8_", 1},
    });
    const FontMetrics m = FontMetrics::parse(text);
    EXPECT_EQ(m.markShift(0xBB, 0xD4).dx, -12);
    EXPECT_EQ(m.markShift(0xBB, 0xD4).dy, 3);
    EXPECT_EQ(m.markShift(0xD4, 0xE8).dx, 0);
    EXPECT_EQ(m.markShift(0xD4, 0xE8).dy, -5);
    EXPECT_EQ(m.stackShift(0xBB, 0xD4).dx, 7);
    EXPECT_EQ(m.stackShift(0xBB, 0xD4).dy, 0);
    EXPECT_EQ(m.markShift(0xA1, 0xE8).dx, 0);  // not a shift key: no shift
    // Two mark pairs, (BB, D4) and (D4, E8); a pair given only Y keeps dx 0.
    EXPECT_EQ(m.markShifts.size(), 2u);
    EXPECT_EQ(m.stackShifts.size(), 1u);
    EXPECT_EQ(m.get("MarkZ_A1_E8"), 1);
    // The builder writes the keys the parser reads.
    EXPECT_EQ(FontMetrics::shiftKey("Mark", 'X', 0xBB, 0xD4), "MarkX_BB_D4");
    // %02X writes 0x0D as "0D", so single-digit codes keep the two-digit shape parseShiftKey
    // needs.
    EXPECT_EQ(FontMetrics::shiftKey("Stack", 'Y', 0x9E, 0x0D), "StackY_9E_0D");
}

TEST(FontMetricsParse, MarkFormsFromTheirKeys) {
    // Only values from 0x80 to 0x9D become forms. 0x9E, 0x41 and -1 are out of range, and "G8" and
    // the 11-character key do not parse.
    const FontMetrics m = FontMetrics::parse(testpack::plist({
        {"Form_D4_E8", 0x88},
        {"Form_bb_d4", 0x9D},
        {"Form_A1_E9", 0x9E},  // a tail variant, not a form
        {"Form_A1_EA", 0x41},  // a letter
        {"Form_A1_EB", -1},
        {"Form_A1_G8", 0x80},  // not hex
        {"Form_A1_E8x", 0x80},
    }));
    EXPECT_EQ(m.markForm(0xD4, 0xE8), 0x88);
    EXPECT_EQ(m.markForm(0xBB, 0xD4), 0x9D);
    EXPECT_EQ(m.markForms.size(), 2u);
    EXPECT_EQ(m.markForm(0xA1, 0xE8), 0);
    EXPECT_EQ(FontMetrics::formKey(0xD4, 0xE8), "Form_D4_E8");
}

// The config is read from the pack's resolved folder. Its keys and values are traced at verbose
// level as "Key" and "Value".
TEST(FontMetricsParse, LoadedFromThePackFolderOrZeroWhenMissing) {
    testpack::MemoryData data;
    data.files[kPath] = testpack::pack({{0x41, 10, 20}});
    data.put("MIVO_FONTS/MIVOFONT_001/05/config.plist", testpack::plist({{"OwlTail", 23}}));
    StitchPack p;
    p.loadPack(kPath, data.env());
    EXPECT_EQ(p.metrics().owlTail, 23);
    EXPECT_TRUE(data.logged("-1||loadCOnfig path: /data/MIVO_FONTS/MIVOFONT_001/05/"));
    EXPECT_TRUE(data.logged("0|Key|OwlTail"));
    EXPECT_TRUE(data.logged("0|Value|23"));

    data.files.erase("MIVO_FONTS/MIVOFONT_001/05/config.plist");
    StitchPack q;
    q.loadPack(kPath, data.env());
    EXPECT_EQ(q.glyphCount(), 1u);
    // Without config.plist the glyphs still load and every named metric reads 0.
    EXPECT_EQ(q.metrics().owlTail, 0);
}

// find never loads and reports the path as not found. add loads once, and a second add of the same
// path returns the same object with no new reads.
TEST(PackCacheTest, OneLoadPerPathAndFindNeverLoads) {
    testpack::MemoryData data;
    data.files[kPath] = testpack::pack({{0x41, 10, 20}});
    FontEnv env = data.env();
    EXPECT_EQ(SmartFontPack::find(kPath, env), nullptr);
    EXPECT_TRUE(data.logged(std::string("3|requested font|") + kPath + " not found"));
    EXPECT_EQ(data.reads, 0);

    std::shared_ptr<SmartFontPack> a = SmartFontPack::add(kPath, env);
    ASSERT_NE(a, nullptr);
    const int reads = data.reads;
    EXPECT_GT(reads, 0);
    std::shared_ptr<SmartFontPack> b = SmartFontPack::add(kPath, env);
    EXPECT_EQ(a, b);
    EXPECT_EQ(SmartFontPack::find(kPath, env), a);
    EXPECT_EQ(data.reads, reads);
    EXPECT_EQ(a->name(), kPath);
    EXPECT_TRUE(data.logged("1||total # of fonts cached1"));
}

// A pack whose file is missing returns null from the first add. A second add returns the cached
// empty pack without reading again, and composing from it gives null.
TEST(PackCacheTest, FailedPackStaysCachedAndIsNotReadAgain) {
    testpack::MemoryData data;
    FontEnv env = data.env();
    EXPECT_EQ(SmartFontPack::add("missing/stitch.pack", env), nullptr);
    EXPECT_TRUE(data.logged("3|SmartFontPack|load packmissing/stitch.pack fail"));
    const int reads = data.reads;
    std::shared_ptr<SmartFontPack> again = SmartFontPack::add("missing/stitch.pack", env);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->glyphCount(), 0u);
    EXPECT_EQ(data.reads, reads);
    EXPECT_EQ(again->pack().createPES("A", 0, 0, env), nullptr);
}

TEST(FontSizesTest, TableAndFolders) {
    // Pairs outside the table, such as (3, 3), (0, 9), (15, 0) and (-1, 0), give 0.
    EXPECT_EQ(stitchfont::sizeNumber(0, 0), 5);
    EXPECT_EQ(stitchfont::sizeNumber(2, 8), 20);
    EXPECT_EQ(stitchfont::sizeNumber(14, 3), 20);
    EXPECT_EQ(stitchfont::sizeNumber(3, 3), 0);
    EXPECT_EQ(stitchfont::sizeNumber(0, 9), 0);
    EXPECT_EQ(stitchfont::sizeNumber(15, 0), 0);
    EXPECT_EQ(stitchfont::sizeNumber(-1, 0), 0);
    // Font index 3 maps to folder 004, and the pair (3, 3), for which sizeNumber gives 0, to size
    // folder 00.
    EXPECT_EQ(stitchfont::packPath(3, 3), "MIVO_FONTS/MIVOFONT_004/00/stitch.pack");
    EXPECT_EQ(stitchfont::packPath(0, 4), "MIVO_FONTS/MIVOFONT_001/13/stitch.pack");
    EXPECT_EQ(stitchfont::packPath(10, 2), "MIVO_FONTS/MIVOFONT_011/10/stitch.pack");
}

}  // namespace
