// mes-cli info FILE: what the editor sees in a PES or PEC file, a ".mpes" project, a "#MIVO"
// buffer or a design of any other format of the registry (DST, JEF, ...): format, version,
// colours, stitches, bounds (0.1 mm) and size (mm). The kind is told by the magic bytes, and by
// the file name only for formats without one.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli/CliCommands.h"
#include "app/cli/CliDesignFiles.h"
#include "app/cli/CliFiles.h"
#include "app/cli/CliProject.h"
#include "design/Export.h"
#include "design/PESData.h"
#include "formats/Mivo.h"
#include "formats/PES.h"

namespace {

// Only log lines of level 2 and above are printed, with the module as a prefix when the line has
// one.
void printErrors(const FormatLog& log) {
    for (const auto& l : log.lines) {
        if (l.level < 2)
            continue;
        if (l.module.empty()) {
            std::fprintf(stderr, "  %s\n", l.text.c_str());
        } else {
            std::fprintf(stderr, "  %s: %s\n", l.module.c_str(), l.text.c_str());
        }
    }
}

}  // namespace

// The kind is tried in order: PES/PEC magic, then "#MPES", then MIVO, then the registry. Each
// branch sets format, version, colours and the layer. colours counts the file's own colour
// entries, while the printed run count comes from layer.colorList.
int cli::info(const cli::Invocation& in) {
    const std::string path = in.operand(0);
    std::vector<uint8_t> bytes;
    if (!cli::readInput("info", path, bytes))
        return cli::kStatusFailed;
    FormatLog log;
    PESData layer;
    const char* format = nullptr;
    std::string version = "-";
    int colours = 0;
    bool ok = false;
    if (PES::hasDesignMagic(bytes.data(), bytes.size())) {
        // The fourth byte tells a PEC file from a PES file.
        format = bytes[3] == 'C' ? "PEC" : "PES";
        PES reader;
        reader.loadFileContents(bytes, &log);
        // The version reads as the reader's number followed, in brackets, by up to four bytes
        // taken after the magic.
        version = std::to_string(reader.version()) + " (" +
                  std::string(reinterpret_cast<const char*>(bytes.data()) + 4,
                              std::min<std::size_t>(4, bytes.size() - 4)) +
                  ")";
        // With no sections there is no colour table to count, so colours stays 0.
        colours = reader.hasSections() ? reader.colorCount() : 0;
        ok = layer.createFromPES(&reader, &log);
    } else if (bytes.size() >= 5 && std::memcmp(bytes.data(), "#MPES", 5) == 0) {
        // A project: its layers merged into one design, as the export to the stick sends it.
        format = "MPES project";
        Document doc;
        doc.fontEnv = cli::cliFontEnv();
        std::string error;
        if (!cli::loadProjectFile(path, doc, error)) {
            std::fprintf(stderr, "mes-cli info: %s\n", error.c_str());
            return cli::kStatusFailed;
        }
        // For example, "1 layer" or "3 layers".
        version = std::to_string(doc.layerCount()) + (doc.layerCount() == 1 ? " layer" : " layers");
        layer = mergedDesign(doc);
        colours = int(layer.colorList.size());
        ok = true;
    } else if (isMivo(bytes.data(), bytes.size())) {
        format = "MIVO";
        MivoBuffer mivo;
        // When the buffer does not parse, colours stays 0, but only loadMIVO decides ok.
        if (parseMivo(bytes.data(), bytes.size(), mivo))
            colours = int(mivo.colors.size());
        ok = layer.loadMIVO(bytes, &log);
    } else {
        DesignRead design;
        std::string colorFile;
        const FormatEntry* f = cli::readRegistryDesign("info", path, bytes, design, &colorFile);
        if (!f)
            return cli::kStatusFailed;
        format = f->name;
        // Each block of the read design counts as one colour, before equal neighbours are joined.
        colours = int(design.blocks.size());
        // "-" stays when the file has colours of its own. The note about the default sequence
        // takes precedence over naming a colour file.
        if (!design.hasColors) {
            version = "- (no colours in the file: the default thread sequence)";
        } else if (!colorFile.empty()) {
            version = "- (colours from " + colorFile + ")";
        }
        layer = cli::layerOf(design);
        ok = true;
    }
    // The project and registry branches return on failure and set ok to true otherwise, so only
    // the PES and MIVO branches can get here.
    if (!ok) {
        std::fprintf(stderr, "mes-cli info: \"%s\" is not a valid %s design:\n", path.c_str(),
                     format);
        printErrors(log);
        return cli::kStatusFailed;
    }
    std::printf("file: %s\n", path.c_str());
    std::printf("format: %s\n", format);
    std::printf("version: %s\n", version.c_str());
    std::printf("colours: %d (runs after joining equal neighbours: %d)\n", colours,
                int(layer.colorList.size()));
    std::printf("stitches: %d (%d long)\n", layer.stitchCount, layer.longStitchCount);
    // An empty layer prints "none" instead of its bounds fields.
    if (layer.stitchCount == 0) {
        std::printf("bounds: none\n");
        std::printf("size: 0.0 x 0.0 mm\n");
    } else {
        std::printf("bounds: %d %d %d %d (0.1 mm)\n", layer.minX, layer.minY, layer.maxX,
                    layer.maxY);
        // The bounds are in 0.1 mm, so a width of 1234 prints as 123.4 mm.
        std::printf("size: %.1f x %.1f mm\n", layer.boundsWidth / 10.0, layer.boundsHeight / 10.0);
    }
    return 0;
}
