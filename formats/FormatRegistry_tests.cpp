// The registry's look-ups and detection, the readers' refusals, and colour files.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/ColorFile.h"
#include "formats/FormatRegistry.h"
#include "formats/TestStitches.h"

namespace {

using fixtures::block;
using fixtures::st;

// Copies a C string's characters without its terminating zero, for readable byte inputs such as
// "hello".
std::vector<uint8_t> bytesOf(const char* s) {
    return std::vector<uint8_t>(s, s + std::strlen(s));
}

// Checks what every entry must hold: at least one extension, since callers use extensions[0], and
// at least one of reader or writer. It also checks for a limits line of more than 10 characters, a
// positive maxStitch, and a maxCoordinate no smaller than maxStitch. The size check guards the
// r[0] access.
TEST(FormatRegistry, PesComesFirstAndEveryEntryIsComplete) {
    const auto& r = formatRegistry();
    ASSERT_GE(r.size(), 7u);
    EXPECT_STREQ(r[0].name, "PES");
    for (const FormatEntry& f : r) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(f.extensions.empty());
        EXPECT_TRUE(f.read || f.write);
        EXPECT_GT(std::strlen(f.limits), 10u);
        EXPECT_GT(f.maxStitch, 0);
        EXPECT_GE(f.maxCoordinate, f.maxStitch);
    }
}

TEST(FormatRegistry, FindsByNameAndExtension) {
    struct Case {
        const char* query;
        const char* name;  // null: none
    };
    // Upper, lower and mixed case must find the same entry, while an unknown name and the empty
    // string must find none.
    const Case byName[] = {
        {"DST", "DST"}, {"dst", "DST"}, {"Pec", "PEC"}, {"xyz", nullptr}, {"", nullptr}};
    for (const Case& c : byName) {
        const FormatEntry* f = findFormatByName(c.query);
        SCOPED_TRACE(c.query);
        if (c.name) {
            ASSERT_NE(f, nullptr);
            EXPECT_STREQ(f->name, c.name);
        } else {
            EXPECT_EQ(f, nullptr);
        }
    }
    // The cases cover a dot inside a directory, a bare extension with and without its dot, and
    // "mpes", which only contains a known extension. They also cover a dot only in the directory
    // followed by a dotless name, and a dotless name that is no extension.
    const Case byExtension[] = {
        {"design.dst", "DST"}, {"/a.b/DESIGN.JEF", "JEF"}, {".exp", "EXP"},
        {"xxx", "XXX"},        {"a/b.sew", "SEW"},         {"a.pes", "PES"},
        {"a.mpes", nullptr},   {"a.dst/readme", nullptr},  {"noextension", nullptr}};
    for (const Case& c : byExtension) {
        const FormatEntry* f = findFormatByExtension(c.query);
        SCOPED_TRACE(c.query);
        if (c.name) {
            ASSERT_NE(f, nullptr);
            EXPECT_STREQ(f->name, c.name);
        } else {
            EXPECT_EQ(f, nullptr);
        }
    }
}

// rfind(prefix, 0) == 0 tests that the readable list starts with the first three entries in
// registry order. Read-only HUS and VIP must appear when reading but never in the writable list.
TEST(FormatRegistry, PatternsForFileChoosers) {
    const std::string readable = formatPatterns(false), writable = formatPatterns(true);
    EXPECT_EQ(readable.rfind("*.pes *.pec *.dst", 0), 0u) << readable;
    for (const char* p : {"*.hus", "*.vip", "*.vp3", "*.jef"})
        EXPECT_NE(readable.find(p), std::string::npos) << p;
    EXPECT_NE(writable.find("*.xxx"), std::string::npos);
    EXPECT_EQ(writable.find("*.hus"), std::string::npos);
    EXPECT_EQ(writable.find("*.vip"), std::string::npos);
}

TEST(FormatRegistry, DetectsByMagicBeforeExtension) {
    struct Case {
        std::string bytes;
        const char* fileName;
        const char* name;  // null: none
    };
    // Bytes with a magic win over a contradicting extension, and bytes without one fall back to
    // it: "LA:Star" named star.DST is DST. A bare "dst" has no dot and gives null. The four-byte
    // strings are built with an explicit length so their zero byte is kept; a plain literal would
    // stop before it.
    const Case cases[] = {
        {"#PES0001....", "misnamed.dst", "PES"},
        {"#PEC0001....", "x.pes", "PEC"},
        {"LA:Star", "star.DST", "DST"},
        {"\x80\x01", "a.exp", "EXP"},
        {"anything", "a.txt", nullptr},
        {"anything", "dst", nullptr},
        {"", "empty.jef", "JEF"},
        {"\x5D\xFC\x90\x01", "star.hus", "VIP"},
        {std::string("\x5D\xFC\xC8\x00", 4), "star.vip", "HUS"},
        {std::string("\x5B\xAF\xC8\x00", 4), "x", "HUS"},
        {"%vsm%", "x.dst", "VP3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes + " " + c.fileName);
        const std::vector<uint8_t> b(c.bytes.begin(), c.bytes.end());
        const FormatEntry* f = detectFormat(b.data(), b.size(), c.fileName);
        if (c.name) {
            ASSERT_NE(f, nullptr);
            EXPECT_STREQ(f->name, c.name);
        } else {
            EXPECT_EQ(f, nullptr);
        }
    }
}

// Each refusal is read through readDesign and compared word for word. A failed read must leave no
// blocks, so callers never see half a design.
TEST(FormatRegistry, RefusedFilesSayWhy) {
    struct Case {
        const char* fileName;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"a.dst", std::vector<uint8_t>(100, ' '), "not a DST file: header too short"},
        {"a.jef", std::vector<uint8_t>(50, 0), "not a JEF file: header too short"},
        {"a.jef",
         [] {
             std::vector<uint8_t> b(200, 0);
             b[0] = 0xFF;  // stitch offset far beyond the file
             b[1] = 0xFF;
             return b;
         }(),
         "not a JEF file: the stitch data offset lies outside the file"},
        {"a.sew", std::vector<uint8_t>(300, 0), "not a SEW file: header too short"},
        {"a.xxx", std::vector<uint8_t>(16, 0), "not a XXX file: header too short"},
        {"a.exp", std::vector<uint8_t>(1, 0), "not an EXP file: no stitch records"},
        {"a.hus", std::vector<uint8_t>(20, 0), "not a HUS file: header too short"},
        {"a.vip",
         [] {
             std::vector<uint8_t> b(64, 0);
             b[0] = 0x5D, b[1] = 0xFC, b[2] = 0x90, b[3] = 0x01, b[0x14] = 0xFF;  // offset 255
             return b;
         }(),
         "not a VIP file: its sections lie outside the file"},
        {"a.vp3", bytesOf("%vsm%-...."), "not a VP3 file: no design header"},
        {"a.pes", bytesOf("#PES0001xxxx"), "not a PES file: the PEC block does not fit the file"},
        {"a.txt", bytesOf("hello"),
         "unknown embroidery format: neither the file's start nor its extension names one (see "
         "mes-cli formats)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const DesignRead d = readDesign(c.bytes.data(), c.bytes.size(), c.fileName);
        EXPECT_FALSE(d.ok());
        EXPECT_EQ(d.error, c.error);
        EXPECT_TRUE(d.blocks.empty());
    }
}

// Every reader on every cut of a file of its own writer: never a crash (the sanitizer build
// checks the reads), never more stitches than the whole file gives.
TEST(FormatRegistry, ReadersStopAtTheEndOfCutFiles) {
    // Two blocks with a jump, a trim and moves of several hundred units. A move such as 10 to 400
    // along x needs more than one record in formats whose maxStitch is 127 or less.
    const std::vector<StitchBlock> blocks = {
        block(5, {st(10, 10, pec::kJump, 1), st(400, 10), st(400, 300, pec::kTrim, 1)}),
        block(2, {st(-500, 10, pec::kJump, 1), st(-480, 20)})};
    // Only formats with both a reader and a writer can be cut from their own output; read-only HUS
    // and VIP are skipped.
    for (const FormatEntry& f : formatRegistry()) {
        if (!f.read || !f.write)
            continue;
        SCOPED_TRACE(f.name);
        const std::vector<uint8_t> whole = f.write(DesignWriteInput{&blocks, 100, 100, "cut"});
        auto stitches = [](const DesignRead& d) {
            std::size_t n = 0;
            for (const StitchBlock& b : d.blocks)
                n += b.stitches.size();
            return n;
        };
        const std::size_t all = stitches(f.read(whole.data(), whole.size()));
        EXPECT_GE(all, 5u);  // long moves take several records
        // Every prefix from 0 bytes up to one short of the whole file is read. At n == 0 the
        // readers get an empty buffer whose data() may be null.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(n));
            const DesignRead d = f.read(cut.data(), cut.size());
            // A cut file may give fewer stitches or an error, but never more stitches than the
            // whole file.
            EXPECT_LE(stitches(d), all) << "cut at " << n;
            if (!d.ok()) {
                EXPECT_TRUE(d.blocks.empty());
            }
        }
    }
}

// Positions far beyond any hoop (other files may hold them) fit no header field of 1/1000 mm or
// 0.1 mm: the writers saturate those fields and still write every stitch by its records.
TEST(FormatRegistry, WritersKeepFarStitchesWithoutOverflow) {
    // 25,000,000 units of 0.1 mm is 2.5 km; in 1/1000 mm that is 2,500,000,000, above the int32
    // maximum of 2,147,483,647.
    const int32_t far = 25000000;  // 2.5 km, beyond int32 in 1/1000 mm
    const std::vector<StitchBlock> blocks = {
        block(5, {st(-far, far, pec::kJump, 1), st(-far + 10, far)}),
        block(2, {st(far, -far, pec::kJump, 1), st(far - 10, -far)})};
    for (const char* name : {"VP3", "JEF", "XXX"}) {
        SCOPED_TRACE(name);
        const FormatEntry* f = findFormatByName(name);
        ASSERT_NE(f, nullptr);
        const std::vector<uint8_t> bytes = f->write(DesignWriteInput{&blocks, 100, 100, ""});
        const DesignRead d = f->read(bytes.data(), bytes.size());
        ASSERT_TRUE(d.ok()) << d.error;
        ASSERT_FALSE(d.blocks.empty());
        // The last stitch must come back exactly, so saturating a header field may not shift any
        // position carried by the records.
        EXPECT_EQ(d.blocks[0].stitches.back().x, -far + 10);
        EXPECT_EQ(d.blocks[0].stitches.back().y, far);
    }
}

// The expected colours carry alpha 255. The extension is matched without regard to case ("A.COL"),
// and an unknown extension (".txt") gives an empty list even for valid bytes.
TEST(ColorFile, ParsesEveryKind) {
    const uint8_t edr[] = {255, 0, 0, 0, 0, 128, 255, 0, 9};  // the last byte is no colour
    const char* col = "2\r\n0,255,0,0\r\n1,0,128,255\r\n";
    const uint8_t inf[] = {0, 0, 0,   1,   0,   0, 0, 30,  0, 0, 0, 2,  // version, length, count
                           0, 7, 255, 0,   0,   0, 1,                   // record of 7 bytes
                           0, 9, 0,   128, 255, 0, 2, 'a', 0};          // record of 9 bytes
    // Nine edr bytes give two colours, so each colour takes four bytes and the ninth is left over.
    const std::vector<Rgba> want = {{255, 0, 0, 255}, {0, 128, 255, 255}};
    EXPECT_EQ(colorfile::parse("a.edr", edr, sizeof edr), want);
    EXPECT_EQ(colorfile::parse("A.COL", reinterpret_cast<const uint8_t*>(col), std::strlen(col)),
              want);
    EXPECT_EQ(colorfile::parse("a.inf", inf, sizeof inf), want);
    EXPECT_TRUE(colorfile::parse("a.txt", edr, sizeof edr).empty());
    // A cut .inf gives what it holds, a record claiming no length ends the list.
    EXPECT_EQ(colorfile::parseInf(inf, 20).size(), 1u);
    const uint8_t zero[] = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 1, 2, 3};
    EXPECT_EQ(colorfile::parseInf(zero, sizeof zero).size(), 1u);
}

TEST(ColorFile, SiblingsWriteAndApply) {
    // The directory, dot included, is kept and only the extension is replaced. Each colour-file
    // extension is tried in lower case, then upper case, in the order edr, col, inf.
    EXPECT_EQ(colorfile::siblingNames("dir.x/star.DST"),
              (std::vector<std::string>{"dir.x/star.edr", "dir.x/star.EDR", "dir.x/star.col",
                                        "dir.x/star.COL", "dir.x/star.inf", "dir.x/star.INF"}));
    std::vector<StitchBlock> blocks = {block(5, {st(0, 0)}), block(2, {st(1, 1)}),
                                       block(13, {st(2, 2)})};
    const std::vector<uint8_t> edr = colorfile::writeEdr(blocks);
    // Three blocks make 12 bytes, four per colour, as in the edr parsed above.
    ASSERT_EQ(edr.size(), 12u);
    DesignRead d;
    // Every block starts with colour 20, so apply must visibly replace each one with the written
    // block's colour, block by block in order.
    d.blocks = {block(20, {st(0, 0)}), block(20, {st(1, 1)}), block(20, {st(2, 2)})};
    colorfile::apply(colorfile::parseEdr(edr.data(), edr.size()), d);
    EXPECT_TRUE(d.hasColors);
    ASSERT_EQ(d.threads.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d.blocks[i].color, blocks[i].color);
        EXPECT_EQ(d.blocks[i].colorIndex, blocks[i].colorIndex);  // palette colours map back
    }
}

}  // namespace
