// The editor's main window in-process (SDL's dummy video driver, so the software renderer):
// one whole frame with 16 layers of 100,000 stitches each, the same frame zoomed in to 8 pixels
// per 0.1 mm (800 %) once the sharp zoom detail has arrived, and one pointer motion of a layer
// drag. Every layer is drawn from its own texture (or its zoom detail) each frame; a drag moves
// only bounds.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/Canvas.h"
#include "app/LayerSection.h"
#include "app/MainWindow.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "base/FileUtils.h"
#include "base/Localization.h"
#include "base/Log.h"
#include "design/Document.h"
#include "formats/ThreadPalette.h"
#include "gui/Globals.h"
#include "gui/List.h"
#include "gui/Toolkit.h"
#include "render/LayerTextures.h"
#include "render/ZoomDetail.h"

namespace {

// A layer of `count` satin-like stitches zigzagging over a 40 x 40 mm square.
PESData bigLayer(int count, int colour, int offset) {
    StitchBlock b;
    b.colorIndex = uint8_t(colour);
    b.color = threadColor(colour);
    b.stitches.reserve(count);
    for (int i = 0; i < count; ++i) {
        Stitch s;
        s.x = offset + (i % 2 ? 200 : -200) + (i / 800) % 5;
        s.y = offset - 200 + (i % 800) / 2;
        b.stitches.push_back(s);
    }
    PESData l;
    l.appendBlock(b);
    l.properties.type = kLayerPES;
    l.computeBounds();
    return l;
}

bool startEditor() {
    static bool started = false;
    if (started)
        return true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    logThreshold = 5;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0 || TTF_Init() != 0)
        return false;
    IMG_Init(0);
    if (GUI_Init() != 0)
        return false;
    GUI_windowPlacementHook = [](const SDL_DisplayMode&) { return SDL_Rect{0, 0, 1024, 673}; };
    if (!GUI_CreateWindow())
        return false;
    defaultWorkingDirectory = jsFilePath::getCurrentWorkingDirectory();
    for (const char* code : {"en", "th", "jp"})
        loadLocalizableStrings(code);
    loadSettings();
    buildEditorWindow();
    createSharedTextures();
    for (int i = 0; i < 16; ++i)
        theDocument->appendLayer(bigLayer(100000, 1 + i * 3, (i - 8) * 60), "layer");
    editorLayerTextures()->finishAll();  // layers this large are drawn off the main loop
    for (int i = 0; i < 3; ++i)
        GUI_RunFrame();
    started = true;
    return true;
}

void BM_FullFrameWith16LayersOf100kStitches(benchmark::State& state) {
    if (!startEditor()) {
        state.SkipWithError("no editor window");
        return;
    }
    for (auto _ : state)
        GUI_RunFrame();
    state.counters["stitches"] = 1600000;
}
BENCHMARK(BM_FullFrameWith16LayersOf100kStitches)->Unit(benchmark::kMillisecond);

void BM_FrameZoomedTo800Percent(benchmark::State& state) {
    if (!startEditor()) {
        state.SkipWithError("no editor window");
        return;
    }
    const float zoom = canvas.zoom;
    canvas.zoom = 8.0f;
    // Frames until the layers on screen have their detail: the zoom settles after 200 ms and
    // the worker draws them one after the other.
    ZoomDetail* detail = editorLayerTextures()->zoomDetail();
    const Uint32 start = SDL_GetTicks();
    int lastCount = -1;
    Uint32 stableSince = start;
    while (detail && SDL_GetTicks() - start < 20000) {
        GUI_RunFrame();
        SDL_Delay(10);
        if (detail->pictureCount() != lastCount) {
            lastCount = detail->pictureCount();
            stableSince = SDL_GetTicks();
        } else if (detail->worker().idle() && SDL_GetTicks() - stableSince > 500) {
            break;
        }
    }
    for (auto _ : state)
        GUI_RunFrame();
    state.counters["detailed layers"] = detail ? detail->pictureCount() : 0;
    canvas.zoom = zoom;
}
BENCHMARK(BM_FrameZoomedTo800Percent)->Unit(benchmark::kMillisecond);

void BM_DragMotionEvent(benchmark::State& state) {
    if (!startEditor()) {
        state.SkipWithError("no editor window");
        return;
    }
    theDocument->select(15);
    GUI_RunFrame();
    const SDL_Rect r = layerWindowRect(theDocument->layers[15]);
    const int x = r.x + r.w / 2, y = r.y + r.h / 2;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    GUI_DispatchEvent(&e);
    if (!canvas.dragActive) {
        state.SkipWithError("the press did not start a drag");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = x + (step++ % 2 ? 9 : 0);
        m.motion.y = y;
        GUI_DispatchEvent(&m);
    }
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    up.button.x = x;
    up.button.y = y;
    GUI_DispatchEvent(&up);
}
BENCHMARK(BM_DragMotionEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
