// The design as the machine sews it, one record after the other: what the sew preview plays.
// It is built from the stitches exactly as the export to the stick writes them (every layer
// merged, the first stitch reached by a jump from the design's centre), so that what the user
// watches is what the machine will do.
//
// A playback position p counts the records already sewn: 0 before the first, recordCount() when
// everything is done. The time left at p is worked out the way the sewing check estimates the
// whole design (every record at the machine's speed, a thread change per colour change, a trim
// per run of trim records), so the time left at 0 is the check's SewingReport::seconds.
//
// Units: positions in 0.1 mm (x right, y down), times in seconds. Pure code: no disk, no window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/SewingCheck.h"
#include "formats/Stitch.h"

class Document;
class PESData;

// One record as the machine meets it: where the needle goes, how (pec::kNormal sews a stitch
// from the previous position, pec::kJump and pec::kTrim only move the frame, a trim after
// cutting the thread) and the colour run it belongs to.
struct SewRecord {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t type = pec::kNormal;
    uint32_t colour = 0;  // index into SewPlayback::colours()
};

// One thread of the sewing order: consecutive blocks of the same palette index are one thread,
// as the machine does not stop between them.
struct SewColour {
    std::size_t first = 0;  // the position at which the thread starts sewing
    uint8_t paletteIndex = 0;
    Rgba color;
};

class SewPlayback {
public:
    SewPlayback() = default;

    // The records of blocks as the machine meets them (blocks already in written form), the
    // needle starting at (originX, originY). The timing figures of options are used.
    SewPlayback(const std::vector<StitchBlock>& blocks, int32_t originX, int32_t originY,
                const SewingCheckOptions& options);

    // The merged design as the export writes it (exportedStitches around its centre).
    static SewPlayback ofMergedDesign(const PESData& merged, const SewingCheckOptions& options);
    // The document as the export to the stick sends it.
    static SewPlayback ofDocument(const Document& document, const SewingCheckOptions& options);

    bool empty() const { return records_.empty(); }
    std::size_t recordCount() const { return records_.size(); }
    const std::vector<SewRecord>& records() const { return records_; }
    const std::vector<SewColour>& colours() const { return colours_; }
    int32_t originX() const { return originX_; }
    int32_t originY() const { return originY_; }

    // Where the needle is at position p (the origin at 0); p is clamped to the records.
    void needleAt(std::size_t p, int32_t& x, int32_t& y) const;
    // The colour in sewing at position p: the thread of the next record, or of the last one when
    // everything is sewn. 0 for an empty playback.
    std::size_t colourAt(std::size_t p) const;
    // The start position of colour k (clamped to the colours).
    std::size_t colourStart(std::size_t k) const;

    // The estimate of the whole sewing, and what remains of it at position p.
    double totalSeconds() const { return total_; }
    double secondsLeft(std::size_t p) const;

    // "Stitch 1,234 of 20,000 · Colour 2 of 5 · 12:40 left" for position p: the key
    // kStatusKey translated by `translate` (none keeps English) and filled in. A translation
    // whose conversions differ from the key's is not used.
    std::string statusText(
        std::size_t p, const std::function<std::string(const std::string&)>& translate = {}) const;
    static constexpr const char* kStatusKey = "Stitch %s of %s · Colour %i of %i · %s left";

private:
    std::vector<SewRecord> records_;
    std::vector<SewColour> colours_;
    // elapsed_[p]: the seconds it takes to sew the first p records (recordCount() + 1 entries).
    std::vector<double> elapsed_;
    double total_ = 0;
    int32_t originX_ = 0, originY_ = 0;
};

// 1234567 as "1,234,567".
std::string groupThousands(uint64_t n);
// A duration as "m:ss", or "h:mm:ss" from an hour on; seconds rounded to the nearest.
std::string clockText(double seconds);
