#include "design/SewPlayback.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "design/Export.h"
#include "formats/PESWriter.h"

SewPlayback::SewPlayback(const std::vector<StitchBlock>& blocks, int32_t originX, int32_t originY,
                         const SewingCheckOptions& options)
    : originX_(originX), originY_(originY) {
    // The same walk as the sewing check: every written record costs one stitch time, the first
    // trim of a run of trims costs a trim, and a thread change is counted with the last record
    // before it: once a thread is shown as the one in sewing, it has been changed. (A change
    // before anything is sewn goes with the first record.)
    const double perRecord = 60.0 / double(std::max(options.stitchesPerMinute, 1));
    std::vector<double> cost;
    double pending = 0;
    bool lastWasTrim = false;
    long trims = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const StitchBlock& block = blocks[b];
        if (b == 0 || block.colorIndex != blocks[b - 1].colorIndex) {
            if (b > 0 && !cost.empty())
                cost.back() += options.colorChangeSeconds;
            else if (b > 0)
                pending += options.colorChangeSeconds;
            SewColour colour;
            colour.first = records_.size();
            colour.paletteIndex = block.colorIndex;
            colour.color = block.color;
            colours_.push_back(colour);
        }
        for (const Stitch& s : block.stitches) {
            if (!pes_writer::isWritten(s))
                continue;
            SewRecord r;
            r.x = s.x;
            r.y = s.y;
            r.type = s.type;
            r.colour = uint32_t(colours_.size() - 1);
            records_.push_back(r);
            const bool trim = s.type == pec::kTrim;
            double c = perRecord + pending;
            pending = 0;
            if (trim && !lastWasTrim) {
                c += options.trimSeconds;
                ++trims;
            }
            lastWasTrim = trim;
            cost.push_back(c);
        }
    }
    elapsed_.assign(records_.size() + 1, 0.0);
    for (std::size_t i = 0; i < cost.size(); ++i)
        elapsed_[i + 1] = elapsed_[i] + cost[i];
    // The whole in the check's own arithmetic, so that the time left at the start is its figure
    // to the last bit, not a sum that rounded differently.
    const int changes = colours_.empty() ? 0 : int(colours_.size()) - 1;
    total_ = records_.empty()
                 ? 0.0
                 : double(long(records_.size())) * perRecord +
                       changes * options.colorChangeSeconds + double(trims) * options.trimSeconds;
    if (records_.empty())
        colours_.clear();  // nothing is sewn: no thread to show either
}

SewPlayback SewPlayback::ofMergedDesign(const PESData& merged, const SewingCheckOptions& options) {
    return SewPlayback(exportedStitches(merged), merged.centerX, merged.centerY, options);
}

SewPlayback SewPlayback::ofDocument(const Document& document, const SewingCheckOptions& options) {
    return ofMergedDesign(mergedDesign(document), options);
}

void SewPlayback::needleAt(std::size_t p, int32_t& x, int32_t& y) const {
    p = std::min(p, records_.size());
    if (p == 0) {
        x = originX_;
        y = originY_;
        return;
    }
    x = records_[p - 1].x;
    y = records_[p - 1].y;
}

std::size_t SewPlayback::colourAt(std::size_t p) const {
    if (records_.empty())
        return 0;
    return records_[std::min(p, records_.size() - 1)].colour;
}

std::size_t SewPlayback::colourStart(std::size_t k) const {
    if (colours_.empty())
        return 0;
    return colours_[std::min(k, colours_.size() - 1)].first;
}

double SewPlayback::secondsLeft(std::size_t p) const {
    p = std::min(p, records_.size());
    if (p == records_.size())
        return 0.0;
    return std::max(0.0, total_ - elapsed_[p]);
}

std::string groupThousands(uint64_t n) {
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string clockText(double seconds) {
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60,
                      total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

namespace {

// The conversion letters of a printf text, in order ("ssiis" for the status key); "%%" is none.
std::string conversionLetters(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        std::size_t j = i + 1;
        while (j < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.' ||
                std::string("-+ #").find(text[j]) != std::string::npos))
            ++j;
        if (j < text.size() && text[j] != '%')
            out += text[j];
        i = j;
    }
    return out;
}

}  // namespace

std::string SewPlayback::statusText(
    std::size_t p, const std::function<std::string(const std::string&)>& translate) const {
    p = std::min(p, records_.size());
    std::string form = kStatusKey;
    if (translate) {
        const std::string translated = translate(form);
        if (conversionLetters(translated) == conversionLetters(form))
            form = translated;
    }
    const std::string done = groupThousands(p), all = groupThousands(records_.size());
    const std::string left = clockText(secondsLeft(p));
    const int colour = colours_.empty() ? 0 : int(colourAt(p)) + 1;
    const int colours = int(colours_.size());
    char text[512];
    std::snprintf(text, sizeof text, form.c_str(), done.c_str(), all.c_str(), colour, colours,
                  left.c_str());
    return text;
}
