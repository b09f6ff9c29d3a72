// The bytes each writer puts where its format's machines look: headers, trims, colour changes
// and end records.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/DST.h"
#include "formats/DSTWriter.h"
#include "formats/EXPWriter.h"
#include "formats/FormatRegistry.h"
#include "formats/JEF.h"
#include "formats/JEFWriter.h"
#include "formats/JanomePalette.h"
#include "formats/SEWWriter.h"
#include "formats/StitchRecords.h"
#include "formats/TestStitches.h"
#include "formats/VP3Writer.h"
#include "formats/XXXWriter.h"

namespace {

using fixtures::block;
using fixtures::st;
using Bytes = std::vector<uint8_t>;

// Two colours: a jump in, two stitches, a trim to a new place, one stitch; then a second colour.
std::vector<StitchBlock> design() {
    return {block(5, {st(-100, 50, pec::kJump, 1), st(-90, 50), st(-90, 40),
                      st(200, -300, pec::kTrim, 1), st(210, -300)}),
            block(2, {st(210, -290), st(220, -290)})};
}

Bytes write(std::vector<uint8_t> (*w)(const DesignWriteInput&), const std::string& label = "") {
    static const std::vector<StitchBlock> blocks = design();
    return w(DesignWriteInput{&blocks, 100, 100, label});
}

std::string headerText(const Bytes& b) {
    return std::string(b.begin(), b.begin() + 512);
}

TEST(DSTWriter, HeaderCountsAndExtents) {
    const Bytes b = write(writeDST, "Sample design name is long");
    ASSERT_GT(b.size(), 512u);
    ASSERT_EQ((b.size() - 512) % 3, 0u);
    const std::string h = headerText(b);
    EXPECT_EQ(h.substr(0, 22), "LA:Sample design na\rST");  // 16 characters, cut
    const std::size_t records = (b.size() - 512) / 3 - 1;   // the end record is not counted
    char st[16];
    std::snprintf(st, sizeof st, "ST:%7zu\r", records);
    EXPECT_NE(h.find(st), std::string::npos) << h.substr(0, 120);
    EXPECT_NE(h.find("CO:  1\r"), std::string::npos);
    // Extents from the start point: x -100..220, y (up) -50..300.
    EXPECT_NE(h.find("+X:  220\r-X:  100\r+Y:  300\r-Y:   50\r"), std::string::npos) << h;
    EXPECT_NE(h.find("\x1A"), std::string::npos);
    // The end record.
    EXPECT_EQ(Bytes(b.end() - 3, b.end()), (Bytes{0x00, 0x00, 0xF3}));
}

TEST(DSTWriter, TrimIsThreeJumpsBackAndForthAndColourChangeHasItsBits) {
    const Bytes b = write(writeDST);
    std::vector<std::pair<int, int>> jumps;
    int colourChanges = 0;
    for (std::size_t p = 512; p + 3 <= b.size(); p += 3) {
        int dx, dy;
        dst::decodeRecord(&b[p], dx, dy);
        // Byte 2 also carries the 81-unit steps of the move: the kind is in its bits 0, 1, 6, 7.
        const uint8_t kind = b[p + 2] & 0xC3;
        if ((b[p + 2] & dst::kEndBits) == dst::kEndBits) {
            EXPECT_EQ(p + 3, b.size());
        } else if (kind == dst::kColorChangeBits) {
            ++colourChanges;
            EXPECT_EQ(dx, 0);
            EXPECT_EQ(dy, 0);
        } else if (kind == dst::kJumpBits) {
            jumps.emplace_back(dx, dy);
        } else {
            EXPECT_EQ(kind, 0x03) << p;
        }
    }
    EXPECT_EQ(colourChanges, 1);
    // The jump in (one record), then the trim, then the move of 29 x 34 mm in 3 records.
    ASSERT_EQ(jumps.size(), 1u + 3u + 3u);
    EXPECT_EQ(jumps[1], std::make_pair(2, 2));
    EXPECT_EQ(jumps[2], std::make_pair(-4, -4));
    EXPECT_EQ(jumps[3], std::make_pair(2, 2));
}

TEST(DSTRecord, EveryMoveOfOneRecordCodesAndDecodes) {
    for (int dx = -dst::kMaxStep; dx <= dst::kMaxStep; ++dx) {
        for (int dy = -dst::kMaxStep; dy <= dst::kMaxStep; dy += 7) {
            uint8_t r[3];
            dst::encodeRecord(dx, dy, 0x03, r);
            int x, y;
            dst::decodeRecord(r, x, y);
            ASSERT_EQ(x, dx);
            ASSERT_EQ(y, dy);
            ASSERT_EQ(r[2] & 0x03, 0x03);
        }
    }
}

TEST(JEFWriter, HeaderHoopAndStopCodes) {
    const Bytes b = write(writeJEF);
    ASSERT_GT(b.size(), 116u + 16u);
    EXPECT_EQ(records::u32le(&b[0]), 116u + 8u * 2u);  // stitch offset
    EXPECT_EQ(records::u32le(&b[24]), 2u);             // colours
    EXPECT_EQ(records::u32le(&b[28]) * 2, b.size() - records::u32le(&b[0]));
    EXPECT_EQ(records::u32le(&b[32]), 0u);    // 110 x 110 mm holds 22 x 35 mm around the centre
    EXPECT_EQ(records::u32le(&b[36]), 100u);  // left
    EXPECT_EQ(records::u32le(&b[40]), 300u);  // top
    EXPECT_EQ(records::u32le(&b[44]), 220u);  // right
    EXPECT_EQ(records::u32le(&b[48]), 50u);   // bottom
    // Thread numbers of palette Red and Blue: the nearest Janome threads.
    EXPECT_EQ(records::u32le(&b[116]), uint32_t(janome::nearestThread(threadColor(5))));
    EXPECT_EQ(records::u32le(&b[124]), 13u);  // thread type
    const std::string stream(b.begin() + 132, b.end());
    EXPECT_NE(stream.find(std::string("\x80\x02\x00\x00", 4)), std::string::npos);  // trim
    EXPECT_NE(stream.find(std::string("\x80\x01\x00\x00", 4)), std::string::npos);  // colour
    EXPECT_EQ(Bytes(b.end() - 2, b.end()), (Bytes{0x80, 0x10}));
}

TEST(JEFWriter, HoopCodeFollowsTheExtent) {
    struct Case {
        int32_t left, top, right, bottom;
        int code;
    };
    const Case cases[] = {
        {250, 250, 250, 250, 1},  // 50 x 50
        {251, 10, 10, 10, 0},     // 110 x 110
        {600, 10, 10, 10, 3},     // 126 x 110
        {600, 560, 10, 10, 2},    // 140 x 200
        {710, 10, 10, 10, 4},     // 200 x 200
        {2000, 2000, 10, 10, 4},  // nothing holds it: the largest
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jef::hoopCodeFor(c.left, c.top, c.right, c.bottom), c.code) << c.left;
    }
}

TEST(OtherWriters, TrimColourChangeAndEndRecords) {
    struct Case {
        const char* name;
        std::vector<uint8_t> (*write)(const DesignWriteInput&);
        std::string trim, colorChange, end;  // end: the last bytes of the stitch data
    };
    const Case cases[] = {
        {"EXP", writeEXP, std::string("\x80\x80\x07\x00", 4), std::string("\x80\x01\x00\x00", 4),
         ""},
        {"SEW", writeSEW, std::string("\x80\x02\x00\x00", 4), std::string("\x80\x01\x00\x00", 4),
         std::string("\x80\x10", 2)},
        {"XXX", writeXXX, std::string("\x7F\x03\x00\x00", 4), std::string("\x7F\x08\x00\x00", 4),
         std::string("\x7F\x7F\x03\x14", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes b = write(c.write);
        const std::string s(b.begin(), b.end());
        EXPECT_NE(s.find(c.trim), std::string::npos);
        EXPECT_NE(s.find(c.colorChange), std::string::npos);
        if (!c.end.empty()) {
            EXPECT_NE(s.find(c.end), std::string::npos);
        }
    }
    // EXP ends with the last stitch: (10, 0) from (210, -290).
    const Bytes exp = write(writeEXP);
    EXPECT_EQ(Bytes(exp.end() - 2, exp.end()), (Bytes{10, 0}));
}

TEST(RgbWriters, ThreadColoursReadBackExactly) {
    std::vector<StitchBlock> blocks = design();
    blocks[0].color = Rgba{12, 34, 56, 255};  // not a palette colour
    for (const char* name : {"VP3", "XXX"}) {
        SCOPED_TRACE(name);
        const FormatEntry* f = findFormatByName(name);
        const Bytes b = f->write(DesignWriteInput{&blocks, 100, 100, "x"});
        const DesignRead d = f->read(b.data(), b.size());
        ASSERT_EQ(d.threads.size(), 2u);
        EXPECT_EQ(d.threads[0].color, blocks[0].color);
        EXPECT_EQ(d.threads[1].color, blocks[1].color);
        EXPECT_EQ(d.blocks[0].color, blocks[0].color);
        EXPECT_EQ(d.blocks[0].colorIndex, nearestThreadIndex(blocks[0].color));
    }
    // VP3 names its threads after the nearest palette thread.
    const Bytes vp3 = writeVP3(DesignWriteInput{&blocks, 100, 100, "x"});
    const DesignRead d = findFormatByName("VP3")->read(vp3.data(), vp3.size());
    EXPECT_EQ(d.threads[1].name, "Blue");
    EXPECT_EQ(d.threads[1].code, "405");
}

}  // namespace
