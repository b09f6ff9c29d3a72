// mes-cli render IN.pes|IN.mpes -o OUT.png [--mode normal|3d|underlay] [--scale S]
//
// Draws a PES design (imported as the editor imports it) or a whole project with the stitch
// rasteriser (no SDL, every core) and saves the result as a PNG on white. S is pixels per 0.1 mm
// (default 1); images are kept within 8000 pixels a side by lowering the scale. The PNG is
// written next to OUT first and renamed into place.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/CliCommands.h"
#include "app/cli/CliFiles.h"
#include "app/cli/CliProject.h"
#include "design/Document.h"
#include "design/commands/ImportCommand.h"
#include "base/Log.h"
#include "raster/StitchRaster.h"
#include "raster/png/PngEncoder.h"

namespace {

constexpr int kMaxSide = 8000;
constexpr int kMargin = 10;  // pixels around the design

}  // namespace

namespace cli {

int render(const Invocation& args) {
    const std::string in = args.operand(0);
    const std::string out = args.text("-o");
    const std::string modeName = args.choice("--mode", {"normal", "3d", "underlay"}, "normal");
    const raster::Look look = modeName == "3d"         ? raster::Look::ThreeD
                              : modeName == "underlay" ? raster::Look::Lines
                                                       : raster::Look::Normal;
    double scale = args.number("--scale", 0.001, 100.0, 1.0);
    if (!hasExtension(out, ".png"))
        throw args.badValue("-o", "OUT must end in .png");

    logThreshold = 5;  // the document's notices are not for the command line
    Document doc;
    doc.fontEnv = cliFontEnv();
    if (isProjectPath(in)) {
        std::string error;
        if (!loadProjectFile(in, doc, error)) {
            std::fprintf(stderr, "mes-cli render: %s\n", error.c_str());
            return kStatusFailed;
        }
    } else {
        std::vector<uint8_t> bytes;
        PESData layer;
        if (!readInput("render", in, bytes))
            return kStatusFailed;
        if (!ImportCommand::layerFromPES(bytes, layer, nullptr)) {
            std::fprintf(stderr, "mes-cli render: %s is not a PES file this editor can read\n",
                         in.c_str());
            return kStatusFailed;
        }
        doc.appendLayer(layer, layer.properties.text);
    }

    std::vector<const PESData*> layers;
    raster::StitchLayers stitches;
    for (const PESData& l : doc.layers) {
        layers.push_back(&l);
        stitches.push_back(&l.blocks);
    }
    const StitchedExtent box = stitchedExtent(layers);
    if (box.empty()) {
        std::fprintf(stderr, "mes-cli render: %s has no stitches to draw\n", in.c_str());
        return kStatusFailed;
    }
    const double extent = double(std::max(box.maxX - box.minX, box.maxY - box.minY));
    if (extent * scale + 2 * kMargin > kMaxSide)
        scale = (kMaxSide - 2 * kMargin) / std::max(extent, 1.0);
    // Half a thread must fit into the margin, or the outermost threads would be cut: above a
    // scale of 4.5 the margin grows with it.
    const int margin =
        std::max(kMargin, int(std::ceil(raster::StitchRaster::halfWidthPixels(look, scale))) + 1);
    const int W = int(std::ceil(double(box.maxX - box.minX) * scale)) + 2 * margin;
    const int H = int(std::ceil(double(box.maxY - box.minY) * scale)) + 2 * margin;

    raster::RasterOptions options;
    options.look = look;
    options.background = {255, 255, 255, 255};
    const raster::RasterView view{scale, double(box.minX) - margin / scale,
                                  double(box.minY) - margin / scale};
    raster::RasterImage image = raster::StitchRaster(options).renderImage(stitches, view, W, H);
    const std::vector<uint8_t> png = raster::encodePng(image, raster::PngEffort::Fast);
    if (png.empty()) {
        std::fprintf(stderr, "mes-cli render: cannot make a %dx%d image\n", W, H);
        return kStatusFailed;
    }
    if (!writeWhole(out, png)) {
        std::fprintf(stderr, "mes-cli render: cannot write %s: %s\n", out.c_str(),
                     lastSystemError().c_str());
        return kStatusFailed;
    }
    int count = 0;
    for (const PESData& l : doc.layers)
        count += l.stitchCount;
    std::printf("Wrote %s: %dx%d pixels, %d layers, %d stitches.\n", out.c_str(), W, H,
                doc.layerCount(), count);
    return kStatusDone;
}

}  // namespace cli
