// raster-reference: draws corpus designs with the editor's SDL stitch renderer (the thread
// sprites, and the light map of the 3D look) into a layer texture, as the editor does, and
// writes the texture's pixels as PNG files: the pictures that the rasteriser's tests hold its
// own against.
//
//   raster-reference OUTDIR      (writes raster/testdata/reference/*.png when given that folder)
//
// Run it from the build tree (it finds the light map in the data folder beside it). SDL's
// dummy video driver and software renderer draw the same bytes on every machine, so running it
// again gives the same files. The pixels are the texture's as SDL keeps them: the sprites
// blended onto transparent black.

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "design/PESData.h"
#include "render/StitchRenderer.h"
#include "formats/PES.h"
#include "formats/SewingCheck.h"
#include "gui/Globals.h"
#include "base/Log.h"
#include "raster/png/PngEncoder.h"

namespace {

// The designs, looks and scales (pixels per 0.1 mm) of the reference pictures; the tests
// (raster/ReferencePictures_tests.cpp) list the same.
struct Picture {
    const char* design;
    int mode;  // 0 normal, 1 3D
    float scale;
    const char* name;
};
const Picture kPictures[] = {
    {"embcat__Flower.pes", 0, 1.0f, "flower-normal.png"},
    {"embcat__Flower.pes", 1, 1.0f, "flower-3d.png"},
    {"embmodder__Star.pes", 0, 1.0f, "star-normal.png"},
    {"embcat__Bean.pes", 1, 2.0f, "bean-3d.png"},
};

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

bool drawPicture(const std::string& corpus, const Picture& p, const std::string& outDir) {
    const std::vector<uint8_t> bytes = readFile(corpus + "/" + p.design);
    PES pes;
    if (!pes.loadBuffer(0, bytes.data(), bytes.size()) || !pes.hasSections())
        return false;
    PESData layer;
    const std::vector<uint8_t>& data = pes.stitchData();
    layer.blocks = sewingBlocksOfStream(data.data(), data.size(), pes.colorIndexes());
    layer.computeBounds();
    layer.offScreenScale = p.scale;
    SDL_Texture* texture = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, 2048, 2048);
    if (!texture)
        return false;
    stitchrender::renderStitches(layer, texture, p.mode);
    const int w = int(float(layer.boundsWidth + 5) * p.scale);
    const int h = int(float(layer.boundsHeight + 5) * p.scale);
    raster::RasterImage image(w, h);
    SDL_SetRenderTarget(GUI_renderer, texture);
    const SDL_Rect area = {0, 0, w, h};
    const bool read = SDL_RenderReadPixels(GUI_renderer, &area, SDL_PIXELFORMAT_RGBA32,
                                           image.rgba.data(), w * 4) == 0;
    SDL_SetRenderTarget(GUI_renderer, nullptr);
    SDL_DestroyTexture(texture);
    if (!read)
        return false;
    const std::vector<uint8_t> png = raster::encodePng(image);
    std::ofstream out(outDir + "/" + p.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::printf("%s: %dx%d pixels\n", p.name, w, h);
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: raster-reference OUTDIR\n");
        return 2;
    }
    logThreshold = 5;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("reference", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    GUI_renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    int status = GUI_renderer ? 0 : 1;
    for (const Picture& p : kPictures) {
        if (status == 0 && !drawPicture(MES_CORPUS_DIR, p, argv[1])) {
            std::fprintf(stderr, "raster-reference: cannot draw %s\n", p.name);
            status = 1;
        }
    }
    stitchrender::releaseStitchResources();
    if (GUI_renderer)
        SDL_DestroyRenderer(GUI_renderer);
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
