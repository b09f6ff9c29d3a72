/*
 * Builds the bottom bar's status text and raises the one-time stitch warning. updateStatus takes
 * the union of all layer bounds and the summed stitch counts, formats them with the translated
 * key, and appends a sewing-time estimate taken from the merged design's export report. Each
 * translated format passes through conversions() first, and falls back to its English key when its
 * conversions differ. Every update ends in checkStitchWarning, which reads and sets the shared
 * stitchWarningShown flag and calls the replaceable showStitchWarning hook.
 */
#include "app/LayerSection.h"
#include "app/StatusLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "design/Document.h"
#include "design/Export.h"
#include "gui/Globals.h"
#include "gui/Label.h"
#include "base/Localization.h"

namespace {

// The check is "below the limit returns", so a total of exactly 200000 already warns.
constexpr int64_t kStitchWarningLimit = 200000;
// Also serves as the fallback format when a translation's conversions are not "ffi".
const char* const kStatusKey = "Size: %.1f x %.1f mm.  Total stitches: %i";

// The conversions of a printf format in order ('f' for "%.1f", 'i' for "%i" or "%d"); "?" when
// it holds any other, so that a translation can never read arguments that are not there.
std::string conversions(const std::string& format) {
    std::string kinds;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        const std::string rest = format.substr(i);
        // "%%" skips its second '%' so it is not read as a conversion; "%.1f x %.1f mm, 100%%
        // (%d)" yields "ffi".
        if (rest.compare(0, 2, "%%") == 0) {
            ++i;
        } else if (rest.compare(0, 4, "%.1f") == 0) {
            kinds += 'f';
            i += 3;
        } else if (rest.compare(0, 2, "%i") == 0 || rest.compare(0, 2, "%d") == 0) {
            kinds += 'i';
            ++i;
        } else {
            // Any other conversion ("%s", "%n", a width, a trailing '%') gives "?", which matches
            // no expected pattern.
            return "?";
        }
    }
    return kinds;
}

int64_t totalStitches(const Document& d) {
    int64_t sum = 0;
    for (const PESData& l : d.layers)
        sum += std::max(l.stitchCount, 0);
    return sum;
}

}  // namespace

int sewingMinutes(double seconds) {
    // Rounds to the nearest minute with a floor of 1: 629 s gives 10.48, so 10, and 0 or -5 s
    // gives 1.
    return std::max(1, int(std::lround(std::max(seconds, 0.0) / 60.0)));
}

std::string sewingTimeText(const std::string& format, int minutes) {
    const std::string& f =
        conversions(format) == "i" ? format : std::string("Sewing time: about %i min.");
    char text[256];
    std::snprintf(text, sizeof text, f.c_str(), minutes);
    return text;
}

std::function<void(const std::string&, const std::string&)> showStitchWarning =
    [](const std::string& title, const std::string& text) {
        showMessageBox(MessageKind::Warning, title, text);
    };

bool stitchWarningShown = false;

std::string statusText(const std::string& format, int64_t width, int64_t height, int64_t stitches) {
    const std::string& f = conversions(format) == "ffi" ? format : std::string(kStatusKey);
    // Clamped to the int range because "%i" reads an int.
    const int count = int(std::min<int64_t>(stitches, 2147483647));
    char text[512];
    std::snprintf(text, sizeof text, f.c_str(), double(float(width) / 10.0f),
                  double(float(height) / 10.0f), count);
    return text;
}

void updateStatus() {
    if (!ui.statusLabel || !theDocument)
        return;
    const Document& d = *theDocument;
    if (d.layers.empty()) {
        ui.statusLabel->set_text("");
    } else {
        // Seeded from the first layer rather than zero, so a design away from the origin does not
        // stretch to include it.
        int32_t minX = d.layers[0].minX, minY = d.layers[0].minY;
        int32_t maxX = d.layers[0].maxX, maxY = d.layers[0].maxY;
        for (const PESData& l : d.layers) {
            minX = std::min(minX, l.minX);
            minY = std::min(minY, l.minY);
            maxX = std::max(maxX, l.maxX);
            maxY = std::max(maxY, l.maxY);
        }
        const int64_t stitches = totalStitches(d);
        // The spans are taken in 64 bits so that int32 extremes cannot overflow; x from -5 to 15
        // gives 20 tenths, shown as "2.0".
        ui.statusLabel->set_text(statusText(localizedString(kStatusKey), int64_t(maxX) - minX,
                                            int64_t(maxY) - minY, stitches) +
                                 "  " +
                                 sewingTimeText(localizedString("Sewing time: about %i min."),
                                                sewingMinutes(exportReport(mergedDesign(d), {}).seconds)));
    }
    ui.statusLabel->w = GUI_windowWidth;
    // Checking on every refresh shows the warning on the first update that reaches the limit.
    checkStitchWarning();
}

void checkStitchWarning() {
    if (stitchWarningShown || !theDocument || totalStitches(*theDocument) < kStitchWarningLimit)
        return;
    // The flag is set before the hook runs and is never cleared, so a later drop and rise in the
    // same run shows nothing.
    stitchWarningShown = true;
    if (showStitchWarning)
        showStitchWarning(localizedString("Warning"), localizedString("STITCH_WARNING_MSG"));
}
