// The EXP writer.

#include "formats/EXPWriter.h"

#include "formats/EXP.h"
#include "formats/StitchRecords.h"

namespace {

// Turns records::writeRecords output into EXP bytes. Stitches are bare two-byte moves; every other
// kind is a four-byte command starting with 0x80.
class ExpSink : public records::Sink {
public:
    explicit ExpSink(std::vector<uint8_t>& out) : out_(out) {}
    void stitch(int dx, int dy) override { move(dx, dy); }
    void jump(int dx, int dy) override {
        out_.push_back(0x80);
        out_.push_back(0x04);
        move(dx, dy);
    }
    // readEXP discards a trim's move bytes, so 0x07 0x00 moves the needle nowhere.
    void trim() override { out_.insert(out_.end(), {0x80, 0x80, 0x07, 0x00}); }
    void colorChange() override { out_.insert(out_.end(), {0x80, 0x01, 0x00, 0x00}); }
    // EXP ends with the file, so nothing is written here.
    void end() override {}

private:
    void move(int dx, int dy) {
        // Steps are limited to -127..127, so this byte is never 0x80 (-128), which readEXP would
        // take for a command.
        out_.push_back(uint8_t(dx));
        out_.push_back(uint8_t(-dy));
    }
    std::vector<uint8_t>& out_;
};

}  // namespace

std::vector<uint8_t> writeEXP(const DesignWriteInput& in) {
    std::vector<uint8_t> out;
    ExpSink sink(out);
    // Null blocks give an empty file, since EXP has no header.
    if (in.blocks)
        records::writeRecords(*in.blocks, exp_format::kMaxStep, sink);
    return out;
}
