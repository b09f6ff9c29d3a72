// mes-cli thumbnail IN.pes|IN.mpes OUT.png SIZE
//
// A small picture of a design or a whole project for file managers (the freedesktop thumbnailer
// entry runs this command): the stitches drawn by the stitch rasteriser on a transparent
// background, the design fitted so that the longer side of the PNG is SIZE pixels (1 to 2048).
//
// It has to be quick, as a file manager waits for it while the user scrolls through a folder: no
// SDL, and PES designs are decoded without the editor's import steps (centring, a copy of the
// blocks for the effects), which only matter for editing. The PNG is written next to OUT first
// and renamed into place.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/CliCommands.h"
#include "app/cli/CliDesignFiles.h"
#include "app/cli/CliFiles.h"
#include "app/cli/CliProject.h"
#include "base/Log.h"
#include "design/Document.h"
#include "formats/PES.h"
#include "raster/RasterFit.h"
#include "raster/StitchRaster.h"
#include "raster/png/PngEncoder.h"

namespace {

constexpr int kMaxSize = 2048;

// SIZE, the operand: a whole number of pixels. Throws UsageError.
int sizeOperand(const std::string& text) {
    int v = 0;
    if (!cli::parseWhole(text, v) || v < 1 || v > kMaxSize)
        throw cli::UsageError((text.empty() ? "\"\"" : text) +
                              ": SIZE must be a whole number of pixels from 1 to " +
                              std::to_string(kMaxSize));
    return v;
}

}  // namespace

namespace cli {

int thumbnail(const Invocation& args) {
    const std::string in = args.operand(0);
    const std::string out = args.operand(1);
    const int size = sizeOperand(args.operand(2));
    if (!hasExtension(out, ".png"))
        throw UsageError(out + ": OUT.png must end in .png");

    logThreshold = 5;  // the document's notices are not for the command line
    Document doc;
    std::vector<const PESData*> layers;
    PESData design;
    if (isProjectPath(in)) {
        doc.fontEnv = cliFontEnv();
        std::string error;
        if (!loadProjectFile(in, doc, error)) {
            std::fprintf(stderr, "mes-cli thumbnail: %s\n", error.c_str());
            return kStatusFailed;
        }
        for (const PESData& l : doc.layers)
            layers.push_back(&l);
    } else {
        std::vector<uint8_t> bytes;
        if (!readInput("thumbnail", in, bytes))
            return kStatusFailed;
        const FormatEntry* format = detectFormat(bytes.data(), bytes.size(), in);
        if (format && std::string(format->name) != "PES" && format->read) {
            // Another machine's format, read through the registry (with a colour file beside it).
            DesignRead read;
            if (!cli::readRegistryDesign("thumbnail", in, bytes, read))
                return kStatusFailed;
            design = cli::layerOf(read);
        } else {
            PES reader;
            if (!reader.loadBuffer(0, bytes.data(), bytes.size()) || !reader.hasSections() ||
                !design.createFromPES(&reader)) {
                std::fprintf(stderr,
                             "mes-cli thumbnail: %s is not a PES file this editor can read\n",
                             in.c_str());
                return kStatusFailed;
            }
        }
        layers.push_back(&design);
    }

    const StitchedExtent extent = stitchedExtent(layers);
    if (extent.empty()) {
        std::fprintf(stderr, "mes-cli thumbnail: %s has no stitches to draw\n", in.c_str());
        return kStatusFailed;
    }
    const raster::RasterFit fit =
        raster::fitToSize(extent.minX, extent.minY, extent.maxX, extent.maxY, size);
    raster::StitchLayers stitches;
    for (const PESData* l : layers)
        stitches.push_back(&l->blocks);
    raster::RasterImage image =
        raster::StitchRaster().renderImage(stitches, fit.view, fit.width, fit.height);
    const std::vector<uint8_t> png = raster::encodePng(image);
    if (png.empty()) {
        std::fprintf(stderr, "mes-cli thumbnail: cannot make a %dx%d image\n", fit.width,
                     fit.height);
        return kStatusFailed;
    }
    if (!writeWhole(out, png)) {
        std::fprintf(stderr, "mes-cli thumbnail: cannot write %s (%s)\n", out.c_str(),
                     lastSystemError().c_str());
        return kStatusFailed;
    }
    return kStatusDone;
}

}  // namespace cli
