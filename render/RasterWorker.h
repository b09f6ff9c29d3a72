// Stitch pictures drawn off the main loop: one background thread takes jobs in order, draws each
// with the rasteriser into a pixel buffer of its own and leaves the result for the main loop to
// collect (and upload) when it next draws.
//
// A job owns everything it reads: a copy of the layer's blocks, the view and the picture's size.
// Jobs are told apart by key (whose picture: a texture) and stamp (which request); a job still
// waiting is dropped when a newer one with the same key arrives, and the collector drops any
// result whose stamp is no longer the latest of its key.
//
// Units: pixels of the picture; the view as in raster::RasterView. submit, takeFinished and
// waitIdle may be called from one thread (the main loop); the destructor waits for the job being
// drawn and drops the rest.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "formats/Stitch.h"
#include "raster/StitchRaster.h"

struct RasterJob {
    uint64_t key = 0;
    uint64_t stamp = 0;
    std::vector<StitchBlock> blocks;
    raster::RasterView view;
    raster::Look look = raster::Look::Normal;
    int width = 0;   // pixels, at least 1
    int height = 0;  // pixels, at least 1
};

struct RasterResult {
    uint64_t key = 0;
    uint64_t stamp = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, rows packed; empty when refused
};

// Draws a job on the calling thread, with transparent background.
RasterResult renderRasterJob(const RasterJob& job);

class RasterWorker {
public:
    // onFinished runs on the worker thread after each result is ready (it wakes the main loop).
    explicit RasterWorker(std::function<void()> onFinished = {});
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    void submit(RasterJob job);
    // The results finished since the last call, oldest first.
    std::vector<RasterResult> takeFinished();
    // Blocks until no job is waiting or being drawn (tests, and renders that must be complete).
    void waitIdle();
    bool idle();

private:
    void run();

    std::function<void()> onFinished_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<RasterJob> queue_;
    std::vector<RasterResult> done_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;  // started with the first job
};

// Wakes the editor's main loop from any thread with an event nobody handles: the loop then draws
// a frame, in which the finished results are collected. Does nothing before SDL's events run.
void wakeMainLoop();
