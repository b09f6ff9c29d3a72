// Designs of every registered format for the mes-cli commands.

#include "app/cli/CliDesignFiles.h"

#include <cstdio>

#include "app/cli/CliFiles.h"
#include "formats/ColorFile.h"

namespace cli {

// The format is found separately from the read. readDesign gives the blocks, and the entry from
// detectFormat is what is returned; its colorFile flag decides whether colour files beside PATH
// are tried. A failed read returns before any colour file is touched.
const FormatEntry* readRegistryDesign(const char* command, const std::string& path,
                                      const std::vector<uint8_t>& bytes, DesignRead& design,
                                      std::string* colorFile) {
    const FormatEntry* f = detectFormat(bytes.data(), bytes.size(), path);
    design = readDesign(bytes.data(), bytes.size(), path);
    if (!design.ok()) {
        std::fprintf(stderr, "mes-cli %s: %s: %s\n", command, path.c_str(), design.error.c_str());
        return nullptr;
    }
    // Sibling names are tried in the order siblingNames gives them. A file that cannot be read, or
    // whose parse yields no colours, is skipped. The first that yields colours is applied and ends
    // the search. If none does, the design keeps its own colours and *colorFile is left unchanged.
    if (f && f->colorFile) {
        for (const std::string& sibling : colorfile::siblingNames(path)) {
            std::vector<uint8_t> colors;
            if (!readWhole(sibling, colors))
                continue;
            const std::vector<Rgba> list = colorfile::parse(sibling, colors.data(), colors.size());
            if (list.empty())
                continue;
            colorfile::apply(list, design);
            if (colorFile)
                *colorFile = sibling;
            break;
        }
    }
    // A warning is printed but never fails the read.
    if (!design.warning.empty())
        std::fprintf(stderr, "mes-cli %s: %s: %s\n", command, path.c_str(), design.warning.c_str());
    return f;
}

// computeBounds is the only derived step. Callers that want the import placement call
// prepareImportedPES on the result.
PESData layerOf(const DesignRead& design) {
    PESData layer;
    layer.blocks = design.blocks;
    layer.computeBounds();
    return layer;
}

}  // namespace cli
