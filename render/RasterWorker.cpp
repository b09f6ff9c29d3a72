/*
 * Runs rasteriser jobs on one background thread that starts with the first job. submit queues a
 * job and drops any waiting job with the same key. run takes jobs in order and draws each with the
 * mutex released. It then appends the result to done_ and calls onFinished_ outside the lock.
 * takeFinished hands the main loop everything finished so far, and waitIdle and idle report when
 * the queue is empty and nothing is being drawn.
 */
#include "render/RasterWorker.h"

#include <SDL.h>

#include <utility>

// Key and stamp are copied across so the collector can match the result to its texture and tell
// whether it is still the latest request.
RasterResult renderRasterJob(const RasterJob& job) {
    RasterResult r;
    r.key = job.key;
    r.stamp = job.stamp;
    raster::RasterOptions options;
    options.look = job.look;
    const raster::StitchRaster raster(options);
    const raster::StitchLayers layers = {&job.blocks};
    raster::RasterImage image = raster.renderImage(layers, job.view, job.width, job.height);
    r.width = image.width;
    r.height = image.height;
    r.pixels = std::move(image.rgba);
    return r;
}

RasterWorker::RasterWorker(std::function<void()> onFinished) : onFinished_(std::move(onFinished)) {}

RasterWorker::~RasterWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        // Clearing the queue under the lock lets run see stop_ and leave without drawing the rest;
        // join still waits for a job already being drawn.
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void RasterWorker::submit(RasterJob job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A waiting job for the same picture would be dropped when it finished: skip its work.
        for (auto it = queue_.begin(); it != queue_.end();)
            it = it->key == job.key ? queue_.erase(it) : it + 1;
        queue_.push_back(std::move(job));
        // The thread is created under the lock, so two submits cannot both start one.
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

std::vector<RasterResult> RasterWorker::takeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RasterResult> out;
    out.swap(done_);
    return out;
}

void RasterWorker::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool RasterWorker::idle() {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() && !busy_;
}

void RasterWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_)
            break;
        RasterJob job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // The lock is released while drawing, so submit and takeFinished on the main thread are
        // not held up by a long render.
        lock.unlock();
        RasterResult result = renderRasterJob(job);
        lock.lock();
        done_.push_back(std::move(result));
        busy_ = false;
        if (queue_.empty())
            idle_.notify_all();
        if (onFinished_) {
            // The callback runs unlocked, so it cannot deadlock if it calls idle or takeFinished.
            lock.unlock();
            onFinished_();
            lock.lock();
        }
    }
    busy_ = false;
    idle_.notify_all();
}

void wakeMainLoop() {
    // One event type of our own, registered once; SDL_PushEvent is safe from any thread.
    static const Uint32 type = SDL_RegisterEvents(1);
    if (type == Uint32(-1) || SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}
