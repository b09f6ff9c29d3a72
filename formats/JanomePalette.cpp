// The Janome thread table and the JEF/SEW stitch stream.

#include "formats/JanomePalette.h"

namespace janome {

namespace {

struct Entry {
    uint32_t rgb;
    const char* code;
    const char* name;
};

// Numbers 1..78 in order: colour, Janome catalogue code, name.
const Entry kThreads[kThreadCount] = {
    {0x000000, "002", "Black"},         {0xF0F0F0, "001", "White"},
    {0xFFFF17, "204", "Yellow"},        {0xFF6600, "203", "Orange"},
    {0x2F5933, "219", "Olive Green"},   {0x237336, "226", "Green"},
    {0x65C2C8, "217", "Sky"},           {0xAB5A96, "208", "Purple"},
    {0xF669A0, "201", "Pink"},          {0xFF0000, "225", "Red"},
    {0x9C6445, "214", "Brown"},         {0x0B2F84, "207", "Blue"},
    {0xE4C35D, "003", "Gold"},          {0x481A05, "205", "Dark Brown"},
    {0xAC9CC7, "209", "Pale Violet"},   {0xFDF5B5, "210", "Pale Yellow"},
    {0xF999B7, "211", "Pale Pink"},     {0xFAB381, "212", "Peach"},
    {0xD7BDA4, "213", "Beige"},         {0x970533, "215", "Wine Red"},
    {0xA0B8CC, "216", "Pale Sky"},      {0x7FC21C, "218", "Yellow Green"},
    {0xE5E5E5, "220", "Silver Gray"},   {0x889B9B, "221", "Gray"},
    {0x98D6BD, "227", "Pale Aqua"},     {0xB2E1E3, "228", "Baby Blue"},
    {0x98F3FE, "229", "Powder Blue"},   {0x70A9E2, "230", "Bright Blue"},
    {0x1D5478, "231", "Slate Blue"},    {0x071650, "232", "Navy Blue"},
    {0xFFBBBB, "233", "Salmon Pink"},   {0xFF6048, "234", "Coral"},
    {0xFF5A27, "235", "Burnt Orange"},  {0xE2A188, "236", "Cinnamon"},
    {0xB59474, "237", "Umber"},         {0xF5DB8B, "238", "Blond"},
    {0xFFCC00, "239", "Sunflower"},     {0xFFBDE3, "240", "Orchid Pink"},
    {0xC3007E, "241", "Peony Purple"},  {0xA80043, "242", "Burgundy"},
    {0x540571, "243", "Royal Purple"},  {0xFF0927, "244", "Cardinal Red"},
    {0xC6EECB, "245", "Opal Green"},    {0x608541, "246", "Moss Green"},
    {0x609418, "247", "Meadow Green"},  {0x06480D, "248", "Dark Green"},
    {0x5BD2B5, "249", "Aquamarine"},    {0x4CB58F, "250", "Emerald Green"},
    {0x04917B, "251", "Peacock Green"}, {0x595B61, "252", "Dark Gray"},
    {0xFFFFDC, "253", "Ivory White"},   {0xE6651E, "254", "Hazel"},
    {0xE6965A, "255", "Toast"},         {0xF09C96, "256", "Salmon"},
    {0xA76C3D, "257", "Cocoa Brown"},   {0xB45A30, "258", "Sienna"},
    {0x6E3937, "259", "Sepia"},         {0x5C2625, "260", "Dark Sepia"},
    {0x6231BD, "261", "Violet Blue"},   {0x14329C, "262", "Blue Ink"},
    {0x165FA7, "263", "Solar Blue"},    {0xC4E39D, "264", "Green Dust"},
    {0xFD33A3, "265", "Crimson"},       {0xEE71AF, "266", "Floral Pink"},
    {0x843154, "267", "Wine"},          {0xA39166, "268", "Olive Drab"},
    {0x0C8918, "269", "Meadow"},        {0xF7F297, "270", "Mustard"},
    {0xCC9900, "271", "Yellow Ocher"},  {0xC79732, "272", "Old Gold"},
    {0xFF9D00, "273", "Honey Dew"},     {0xFFBA5E, "274", "Tangerine"},
    {0xFCF121, "275", "Canary Yellow"}, {0xFF4720, "202", "Vermilion"},
    {0x00B552, "206", "Bright Green"},  {0x0257B5, "222", "Ocean Blue"},
    {0xD0BAB0, "223", "Beige Gray"},    {0xE3BE81, "224", "Bamboo"},
};

Rgba rgbOf(uint32_t v) {
    return Rgba{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
}

// The byte is read as two's complement, so 0xFF gives -1 and 0x7F gives 127.
int s8(uint8_t b) {
    return int(int8_t(b));
}

// Turns the calls of records::writeRecords into Janome stream bytes, appended to the caller's
// vector; that vector must outlive the sink.
class JanomeSink : public records::Sink {
public:
    explicit JanomeSink(std::vector<uint8_t>& out) : out_(out) {}
    void stitch(int dx, int dy) override { move(dx, dy); }
    void jump(int dx, int dy) override {
        // A move of nothing would read back as a trim; it changes nothing, so it is left out.
        if (dx == 0 && dy == 0)
            return;
        command(0x02);
        move(dx, dy);
    }
    // A trim uses the same 0x80 0x02 command as a jump but with a zero move, which is how
    // readStream tells the two apart.
    void trim() override {
        command(0x02);
        move(0, 0);
    }
    void colorChange() override {
        command(0x01);
        move(0, 0);
    }
    // The end record is only two bytes, so the stream stays a whole number of 2-byte units.
    void end() override { command(0x10); }

private:
    void command(uint8_t c) {
        out_.push_back(0x80);
        out_.push_back(c);
    }
    // dy is negated here and negated back by readStream. uint8_t keeps only the low byte, so
    // values must lie in -128..127; writeStream passes kMaxStep to writeRecords as the step limit.
    void move(int dx, int dy) {
        out_.push_back(uint8_t(dx));
        out_.push_back(uint8_t(-dy));
    }
    std::vector<uint8_t>& out_;
};

}  // namespace

ThreadInfo thread(int number) {
    // Number n maps to entry n - 1; any number outside 1..78 falls back to entry 0.
    const Entry& e = kThreads[(number < 1 || number > kThreadCount) ? 0 : number - 1];
    return ThreadInfo{rgbOf(e.rgb), e.name, e.code};
}

int nearestThread(Rgba c) {
    // A bestDistance of -1 marks that no thread has been compared yet, and the strict < keeps the
    // lowest number on a tie. For example, (250, 250, 250) lies 300 from White and 950 from Ivory
    // White, giving 2.
    int best = 1;
    long bestDistance = -1;
    for (int i = 0; i < kThreadCount; ++i) {
        const Rgba t = rgbOf(kThreads[i].rgb);
        const long dr = long(t.r) - c.r, dg = long(t.g) - c.g, db = long(t.b) - c.b;
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i + 1;
            bestDistance = d;
        }
    }
    return best;
}

bool readStream(const uint8_t* data, std::size_t size, std::size_t p, records::Builder& b) {
    while (p + 2 <= size) {
        // A first byte of 0x80 is always read as a command, so no plain stitch is read with dx
        // -128.
        if (data[p] != 0x80) {
            b.stitch(s8(data[p]), -s8(data[p + 1]));
            p += 2;
            continue;
        }
        const uint8_t c = data[p + 1];
        // The end record is recognised from two bytes; every other command needs four.
        if (c == 0x10)
            return true;
        if (p + 4 > size)
            return false;
        const int dx = s8(data[p + 2]), dy = -s8(data[p + 3]);
        p += 4;
        // A colour change followed by a move adds a jump after it. Any other command code, 0x02 or
        // not, is read as a trim when its move is zero and as a jump otherwise.
        if (c == 0x01) {
            b.colorChange();
            if (dx != 0 || dy != 0)
                b.jump(dx, dy);
        } else if (dx == 0 && dy == 0) {
            b.trim();
        } else {
            b.jump(dx, dy);
        }
    }
    // The bytes ran out before an end record.
    return false;
}

std::size_t writeStream(const std::vector<StitchBlock>& blocks, std::vector<uint8_t>& out) {
    const std::size_t start = out.size();
    JanomeSink sink(out);
    records::writeRecords(blocks, kMaxStep, sink);
    // Only what this call appended is counted, in the 2-byte units of the JEF length field.
    return (out.size() - start) / 2;
}

}  // namespace janome
