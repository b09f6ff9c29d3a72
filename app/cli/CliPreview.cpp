// mes-cli preview IN -o OUT.png|OUT.gif [--frames N]
//
// The sewing of a design or project as the export sends it, the way the editor's Sew Preview
// shows it: N stills side by side in one PNG (a strip, left to right), or an animated GIF of N
// frames that loops. Frame i shows the design sewn up to record (i + 1) * records / N, with the
// needle marked, jumps dashed and trims marked; the last frame shows the whole design.
//
// Drawn offscreen (SDL's dummy video driver, the software renderer). The GIF is written with
// giflib, its colours the nearest of a fixed 6 x 7 x 6 colour cube, so that one design always
// gives the same bytes. Files are written next to OUT first and renamed into place.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/CliCommands.h"
#include "app/cli/CliDesignFiles.h"
#include "app/cli/CliFiles.h"
#include "app/cli/CliProject.h"
#include "app/cli/GifWriter.h"
#include "base/Log.h"
#include "design/Document.h"
#include "design/SewPlayback.h"
#include "design/commands/ImportCommand.h"
#include "formats/PES.h"
#include "gui/Globals.h"
#include "render/SewPreviewDrawing.h"
#include "render/StitchRenderer.h"

namespace {

constexpr int kFrameSide = 320;  // pixels, the longer side of a frame
constexpr int kMargin = 16;      // pixels around the design in a frame

struct Offscreen {
    SDL_Window* window = nullptr;
    bool ok = false;
    Offscreen() {
        if (!std::getenv("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        window = SDL_CreateWindow("mes-cli", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (!window)
            return;
        GUI_renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        ok = GUI_renderer != nullptr;
    }
    ~Offscreen() {
        stitchrender::releaseStitchResources();
        if (GUI_renderer)
            SDL_DestroyRenderer(GUI_renderer);
        GUI_renderer = nullptr;
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

bool loadDesign(const std::string& in, Document& doc) {
    doc.fontEnv = cli::cliFontEnv();
    if (cli::isProjectPath(in)) {
        std::string error;
        if (!cli::loadProjectFile(in, doc, error)) {
            std::fprintf(stderr, "mes-cli preview: %s\n", error.c_str());
            return false;
        }
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!cli::readInput("preview", in, bytes))
        return false;
    PESData layer;
    if (PES::hasDesignMagic(bytes.data(), bytes.size())) {
        if (!ImportCommand::layerFromPES(bytes, layer, nullptr)) {
            std::fprintf(stderr, "mes-cli preview: %s is not a PES file this editor can read\n",
                         in.c_str());
            return false;
        }
    } else {
        DesignRead design;
        if (!cli::readRegistryDesign("preview", in, bytes, design))
            return false;
        layer = cli::layerOf(design);
    }
    doc.appendLayer(layer, layer.properties.text);
    return true;
}

// The view that fits every place the needle goes (the start included) into a frame.
CanvasView fitView(const SewPlayback& play, int& w, int& h) {
    int32_t minX = play.originX(), maxX = minX, minY = play.originY(), maxY = minY;
    for (const SewRecord& r : play.records()) {
        minX = std::min(minX, r.x);
        maxX = std::max(maxX, r.x);
        minY = std::min(minY, r.y);
        maxY = std::max(maxY, r.y);
    }
    const double extent = std::max(1.0, double(std::max(maxX - minX, maxY - minY)));
    const float zoom = float((kFrameSide - 2 * kMargin) / extent);
    w = int(std::ceil(double(maxX - minX) * zoom)) + 2 * kMargin;
    h = int(std::ceil(double(maxY - minY) * zoom)) + 2 * kMargin;
    CanvasView v;
    v.zoom = zoom;
    v.viewportW = v.windowW = w;
    v.viewportH = v.windowH = h;
    // offsetX() = (panX + w) / zoom / 2 should be kMargin / zoom - minX.
    v.panX = int(std::lround(2.0 * (kMargin - double(minX) * zoom) - w));
    v.panY = int(std::lround(2.0 * (kMargin - double(minY) * zoom) - h));
    return v;
}

}  // namespace

namespace cli {

int preview(const Invocation& args) {
    const std::string in = args.operand(0);
    const std::string out = args.text("-o");
    const bool gif = hasExtension(out, ".gif");
    if (!gif && !hasExtension(out, ".png"))
        throw args.badValue("-o", "OUT must end in .png or .gif");
    const int frameCount = args.integer("--frames", 1, 200, gif ? 30 : 6);

    logThreshold = 5;
    Document doc;
    if (!loadDesign(in, doc))
        return kStatusFailed;
    const SewPlayback play = SewPlayback::ofDocument(doc, SewingCheckOptions());
    if (play.empty()) {
        std::fprintf(stderr, "mes-cli preview: %s has no stitches to sew\n", in.c_str());
        return kStatusFailed;
    }
    Offscreen screen;
    if (!screen.ok) {
        std::fprintf(stderr, "mes-cli preview: no offscreen renderer: %s\n", SDL_GetError());
        return kStatusFailed;
    }
    int w = 0, h = 0;
    const CanvasView view = fitView(play, w, h);
    SDL_Texture* frame =
        SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frame) {
        std::fprintf(stderr, "mes-cli preview: cannot make a %dx%d image: %s\n", w, h,
                     SDL_GetError());
        return kStatusFailed;
    }
    SewPreviewDrawing drawing(play);
    std::vector<std::vector<Uint32>> frames;
    for (int i = 0; i < frameCount; ++i) {
        const std::size_t target =
            play.recordCount() * std::size_t(i + 1) / std::size_t(frameCount);
        drawing.advance(target, view, 0, true, 0);
        SDL_SetRenderTarget(GUI_renderer, frame);
        SDL_SetRenderDrawColor(GUI_renderer, 255, 255, 255, 255);
        SDL_RenderClear(GUI_renderer);
        drawing.present(view);
        std::vector<Uint32> pixels(std::size_t(w) * std::size_t(h));
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        SDL_SetRenderTarget(GUI_renderer, nullptr);
        frames.push_back(std::move(pixels));
    }
    SDL_DestroyTexture(frame);

    std::string error;
    bool written = false;
    if (gif) {
        written = writeThroughPart(
            out, [&](const std::string& part) { return writeGif(part, w, h, frames, error); });
    } else {
        const int stripW = w * frameCount;
        SDL_Surface* strip =
            SDL_CreateRGBSurfaceWithFormat(0, stripW, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (strip) {
            for (int f = 0; f < frameCount; ++f)
                for (int y = 0; y < h; ++y)
                    std::copy_n(&frames[std::size_t(f)][std::size_t(y) * std::size_t(w)], w,
                                reinterpret_cast<Uint32*>(static_cast<Uint8*>(strip->pixels) +
                                                          y * strip->pitch) +
                                    f * w);
            written = writeThroughPart(out, [&](const std::string& part) {
                if (IMG_SavePNG(strip, part.c_str()) == 0)
                    return true;
                error = SDL_GetError();
                return false;
            });
            SDL_FreeSurface(strip);
        } else {
            error = SDL_GetError();
        }
    }
    if (!written) {
        if (error.empty())
            error = lastSystemError();
        std::fprintf(stderr, "mes-cli preview: cannot write %s: %s\n", out.c_str(), error.c_str());
        return kStatusFailed;
    }
    std::printf("Wrote %s: %d frames of %dx%d pixels, %s records, %s to sew.\n", out.c_str(),
                frameCount, w, h, groupThousands(play.recordCount()).c_str(),
                clockText(play.totalSeconds()).c_str());
    return kStatusDone;
}

}  // namespace cli
