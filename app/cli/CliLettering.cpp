/*
 * Composes stitch-font text for the commands with one font and size step. The constructor routes
 * the font environment's log: lines are echoed when verbose (errors to standard error), and lines
 * at kFontError or above are collected in errors_. missingPack loads the pack into the
 * environment's cache and rejects an empty one, so missingCharacters and compose then use the
 * cached pack. Both of those clear errors_ first, so compose's error text holds only messages from
 * its own run. tooLong needs no pack.
 */
#include "app/cli/CliLettering.h"

#include <cstdio>

#include <utf8.h>

#include "app/cli/CliProject.h"
#include "design/TextLayer.h"
#include "stitchfont/FontSizes.h"
#include "stitchfont/SmartFontPack.h"
#include "stitchfont/TextComposer.h"

namespace cli {

Lettering::Lettering(int font, int sizeStep, bool verbose)
    : env_(cliFontEnv()), font_(font), sizeStep_(sizeStep) {
    env_.log = [this, verbose](int level, const std::string& module, const std::string& line) {
        const std::string full = module.empty() ? line : module + ": " + line;
        if (verbose)
            std::fprintf(level >= kFontError ? stderr : stdout, "%s\n", full.c_str());
        if (level >= kFontError)
            errors_.push_back(full);
    };
}

std::string Lettering::missingPack() const {
    // Loaded here, once: the composer and missingCharacters take it from the cache. A file that
    // holds no glyphs is as good as missing, and stops the command before any text is composed.
    const std::shared_ptr<SmartFontPack> pack =
        env_.packCache().add(stitchfont::packPath(font_, sizeStep_), env_);
    // An empty string means the pack is loaded and has glyphs.
    if (pack && pack->glyphCount() > 0)
        return "";
    return "the stitch font pack of font " + std::to_string(font_) + " size step " +
           std::to_string(sizeStep_) + " is missing or unreadable (" +
           env_.files.resolve(stitchfont::packPath(font_, sizeStep_)) + ")";
}

std::string Lettering::missingCharacters(const std::string& text) const {
    const std::string path = stitchfont::packPath(font_, sizeStep_);
    std::shared_ptr<SmartFontPack> pack = env_.packCache().add(path, env_);
    errors_.clear();
    if (!pack || pack->glyphCount() == 0)
        return "";  // missingPack and compose report the pack
    const StitchPack& glyphs = pack->pack();
    const auto has = [&](int code) { return glyphs.hasGlyph(code); };
    std::string missing;
    for (auto it = text.begin(); it != text.end();) {
        const auto start = it;
        uint32_t cp = 0;
        // An invalid byte advances the iterator by one byte and becomes U+FFFD. The character is
        // then that single byte, and it is always reported as missing.
        if (utf8::internal::validate_next(it, text.end(), cp) != utf8::internal::UTF8_OK) {
            it = start + 1;
            cp = 0xFFFD;
        }
        if (cp == ' ' || cp == 0xA0)
            continue;  // blanks, the no-break space among them, need no stitches
        const std::string ch(start, it);
        bool ok = cp != 0xFFFD;
        // A character may map to several codes, and all of them must be in the pack.
        for (int code : stitchfont::textToCodes(ch, has))
            ok = ok && has(code);
        // The quoted form is searched for so that each missing character is listed once. For
        // example, "b" missing twice gives a single "b" (U+0062).
        if (ok || missing.find("\"" + ch + "\"") != std::string::npos)
            continue;
        char unicode[16];
        std::snprintf(unicode, sizeof unicode, "U+%04X", unsigned(cp));
        missing += (missing.empty() ? "\"" : ", \"") + ch + "\" (" + unicode + ")";
    }
    return missing;
}

bool Lettering::tooLong(const std::string& text) {
    bool truncated = false;
    // The predicate rejects every code, because only the truncated flag is wanted.
    stitchfont::textToCodes(
        text, [](int) { return false; }, &truncated);
    return truncated;
}

bool Lettering::compose(const std::string& text, int letterSpace, int wordSpace, int color,
                        PESData& layer, std::string& error) const {
    errors_.clear();
    layer = PESData();
    layer.properties.colorIndex = color;
    layer.properties.extraLetterSpace = letterSpace;
    layer.properties.extraSpace = wordSpace;
    // Success needs both createTextLayer's result and at least one block. A call that reports
    // success but gives no blocks still fails.
    if (createTextLayer(layer, text, font_, sizeStep_, letterSpace, wordSpace, env_) &&
        !layer.blocks.empty()) {
        return true;
    }
    // The collected errors are joined with "; ". The text is empty when nothing at kFontError or
    // above was logged.
    error.clear();
    for (const std::string& e : errors_)
        error += (error.empty() ? "" : "; ") + e;
    return false;
}

}  // namespace cli
