// Sew Preview on a 1,000,000-stitch design (SyntheticDesign.h) with SDL's software renderer under
// the dummy video driver, as the editor draws it: a 1024 x 620 canvas picture, each frame
// advancing it (10 ms budget for records, as the editor) and copying it with the needle mark.
// Reports the longest and the mean frame while playing at 100x and while scrubbing to places all
// over the design, and how many frames a scrub takes to settle. The aim is no frame over 16 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "base/Log.h"
#include "bench/SyntheticDesign.h"
#include "design/SewPlayback.h"
#include "gui/Globals.h"
#include "render/SewPreviewDrawing.h"

namespace {

constexpr double kBudgetMs = 10.0;  // what the editor gives a frame for records

struct Screen {
    SDL_Window* window = nullptr;
    SDL_Texture* canvas = nullptr;
    Screen() {
        logThreshold = 5;
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, 1024, 620, SDL_WINDOW_HIDDEN);
        GUI_renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    ~Screen() {
        stitchrender::releaseStitchResources();
        SDL_DestroyRenderer(GUI_renderer);
        GUI_renderer = nullptr;
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

CanvasView canvasView() {
    CanvasView v;
    v.zoom = 0.2f;  // the 300 x 300 mm design in 600 pixels
    v.viewportW = v.windowW = 1024;
    v.viewportH = v.windowH = 620;
    return v;
}

const SewPlayback& millionStitches() {
    static const SewPlayback play(bench::satinColumns(1000000, 20), 0, 0, SewingCheckOptions());
    return play;
}

double msSince(Uint64 start) {
    return double(SDL_GetPerformanceCounter() - start) * 1000.0 /
           double(SDL_GetPerformanceFrequency());
}

// One editor frame: advance, clear, copy the picture with the needle, present.
double frame(SewPreviewDrawing& drawing, std::size_t target, const CanvasView& view) {
    const Uint64 start = SDL_GetPerformanceCounter();
    drawing.advance(target, view, 0, true, kBudgetMs);
    SDL_SetRenderDrawColor(GUI_renderer, 112, 112, 112, 255);
    SDL_RenderClear(GUI_renderer);
    drawing.present(view);
    SDL_RenderPresent(GUI_renderer);
    return msSince(start);
}

void BM_SewPreviewPlaying100x(benchmark::State& state) {
    Screen screen;
    const SewPlayback& play = millionStitches();
    const CanvasView view = canvasView();
    double longest = 0, sum = 0;
    long frames = 0;
    for (auto _ : state) {
        SewPreviewDrawing drawing(play);
        // 100x of 600 stitches a minute at 60 frames a second: 17 records a frame, here from
        // the middle of the design on, for 600 frames (ten seconds).
        std::size_t p = 500000;
        drawing.advance(p, view, 0, true, 0);
        for (int f = 0; f < 600; ++f) {
            p += 17;
            const double ms = frame(drawing, p, view);
            longest = std::max(longest, ms);
            sum += ms;
            ++frames;
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = sum / double(std::max(frames, 1L));
}
BENCHMARK(BM_SewPreviewPlaying100x)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SewPreviewScrubbing(benchmark::State& state) {
    Screen screen;
    const SewPlayback& play = millionStitches();
    const CanvasView view = canvasView();
    double longest = 0, sum = 0;
    long frames = 0, scrubs = 0, settleFrames = 0, worstSettle = 0;
    for (auto _ : state) {
        SewPreviewDrawing drawing(play);
        std::mt19937 random(7);
        std::uniform_int_distribution<std::size_t> place(0, play.recordCount());
        // First a pass over the whole design, as a user dragging the knob to the end does, then
        // 40 jumps back and forth.
        for (int s = 0; s < 41; ++s) {
            const std::size_t target = s == 0 ? play.recordCount() : place(random);
            long settle = 0;
            do {
                const double ms = frame(drawing, target, view);
                longest = std::max(longest, ms);
                sum += ms;
                ++frames;
                ++settle;
            } while (drawing.drawnPosition() != target && settle < 100000);
            if (s > 0) {
                ++scrubs;
                settleFrames += settle;
                worstSettle = std::max(worstSettle, settle);
            }
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = sum / double(std::max(frames, 1L));
    state.counters["frames_per_scrub"] = double(settleFrames) / double(std::max(scrubs, 1L));
    state.counters["worst_frames_per_scrub"] = double(worstSettle);
}
BENCHMARK(BM_SewPreviewScrubbing)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
