#include "render/ZoomDetail.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "design/PESData.h"
#include "gui/FrameRequests.h"
#include "gui/Globals.h"
#include "render/LayerTextures.h"
#include "render/RasterTextureMaker.h"

namespace {

// Half a thread's width and a little: how far threads reach beyond the stitch bounds (0.1 mm).
constexpr double kThreadReach = 2.5;
// Room around the visible part, as a fraction of the window on each side, so that a small pan
// stays sharp without a new render.
constexpr double kMargin = 0.125;
// A picture never exceeds this many pixels a side, whatever the window.
constexpr int kLargestSide = 4096;

}  // namespace

ZoomDetail::ZoomDetail() = default;

ZoomDetail::~ZoomDetail() {
    for (auto& kv : entries_)
        if (kv.second.texture)
            SDL_DestroyTexture(kv.second.texture);
}

bool ZoomDetail::softAt(float zoom, float offScreenScale) {
    // A few percent of stretching does not show.
    return offScreenScale > 0.0f && zoom > offScreenScale * 1.05f;
}

int ZoomDetail::pictureCount() const {
    int n = 0;
    for (const auto& kv : entries_)
        n += kv.second.shown.stamp != 0;
    return n;
}

void ZoomDetail::beginFrame(const CanvasView& view, Uint32 now) {
    const bool moved = !haveView_ || view.zoom != view_.zoom || view.offsetX() != view_.offsetX() ||
                       view.offsetY() != view_.offsetY() || view.windowW != view_.windowW ||
                       view.windowH != view_.windowH;
    if (moved)
        changedAt_ = now;
    haveView_ = true;
    view_ = view;
    now_ = now;
    for (auto& kv : entries_)
        kv.second.seen = false;
    collect();
}

void ZoomDetail::collect() {
    for (RasterResult& r : worker_.takeFinished()) {
        Entry* e = nullptr;
        for (auto& kv : entries_)
            if (kv.second.key == r.key)
                e = &kv.second;
        if (!e || r.stamp != e->wanted.stamp || r.pixels.empty())
            continue;  // the layer is gone or wants another picture by now
        if (!e->texture || e->textureW < r.width || e->textureH < r.height) {
            if (e->texture)
                SDL_DestroyTexture(e->texture);
            e->texture = GUI_renderer
                             ? SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_BGRA32,
                                                 SDL_TEXTUREACCESS_STREAMING, r.width, r.height)
                             : nullptr;
            e->textureW = e->texture ? r.width : 0;
            e->textureH = e->texture ? r.height : 0;
            if (!e->texture) {
                GUI_LogError("zoom detail") << SDL_GetError();
                e->shown = Region();
                e->wanted = Region();
                continue;
            }
            SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
        }
        const SDL_Rect rect = {0, 0, r.width, r.height};
        SDL_UpdateTexture(e->texture, &rect, r.pixels.data(), r.width * 4);
        e->shown = e->wanted;
        e->wanted = Region();
    }
}

bool ZoomDetail::covers(const Region& r, const PESData& l, const CanvasView& v,
                        const SDL_Rect& visible) {
    const double x = (double(l.minX) + r.relX + v.offsetX()) * v.zoom;
    const double y = (double(l.minY) + r.relY + v.offsetY()) * v.zoom;
    return x <= visible.x + 0.5 && y <= visible.y + 0.5 && x + r.w >= visible.x + visible.w - 0.5 &&
           y + r.h >= visible.y + visible.h - 0.5;
}

const DetailPicture* ZoomDetail::picture(const PESData& l, const LayerTexture* texture, int mode) {
    const CanvasView& v = view_;
    if (!texture || !haveView_ || l.stitchCount <= 0 || l.previewAngle != 0.0f ||
        !softAt(v.zoom, l.offScreenScale))
        return nullptr;
    Entry& e = entries_[texture];
    if (e.key == 0)
        e.key = ++nextKey_;
    e.seen = true;

    // The layer's threads on screen, cut to the window.
    const double z = v.zoom;
    const double x0 = (double(l.minX) - kThreadReach + v.offsetX()) * z;
    const double y0 = (double(l.minY) - kThreadReach + v.offsetY()) * z;
    const double x1 = (double(l.maxX) + kThreadReach + v.offsetX()) * z;
    const double y1 = (double(l.maxY) + kThreadReach + v.offsetY()) * z;
    const double vx0 = std::max(x0, 0.0), vy0 = std::max(y0, 0.0);
    const double vx1 = std::min(x1, double(v.windowW)), vy1 = std::min(y1, double(v.windowH));
    if (vx1 <= vx0 || vy1 <= vy0)
        return nullptr;  // off screen: nothing to draw either way
    const SDL_Rect visible = {int(std::floor(vx0)), int(std::floor(vy0)),
                              int(std::ceil(vx1)) - int(std::floor(vx0)),
                              int(std::ceil(vy1)) - int(std::floor(vy0))};

    auto fits = [&](const Region& r) {
        return r.stamp != 0 && r.drawStamp == texture->drawStamp && r.zoom == v.zoom &&
               r.mode == mode && covers(r, l, v, visible);
    };
    if (fits(e.shown) && e.texture) {
        e.picture.texture = e.texture;
        e.picture.src = {0, 0, e.shown.w, e.shown.h};
        e.picture.dst = {int(std::lround((double(l.minX) + e.shown.relX + v.offsetX()) * z)),
                         int(std::lround((double(l.minY) + e.shown.relY + v.offsetY()) * z)),
                         e.shown.w, e.shown.h};
        return &e.picture;
    }
    if (fits(e.wanted))
        return nullptr;  // on its way; the worker wakes the loop when it is done
    if (now_ - changedAt_ < kSettleMs) {
        GUI_RequestRedrawAt(changedAt_ + kSettleMs);
        return nullptr;
    }
    // While dragged, the bounds move ahead of the stitches: no picture can be placed from them.
    if (l.dragging)
        return nullptr;

    // The visible part with a margin, within the layer's threads.
    const double mx = kMargin * v.windowW, my = kMargin * v.windowH;
    const double px0 = std::floor(std::max(x0, vx0 - mx)), py0 = std::floor(std::max(y0, vy0 - my));
    const double px1 = std::ceil(std::min(x1, vx1 + mx)), py1 = std::ceil(std::min(y1, vy1 + my));
    Region r;
    r.stamp = ++nextStamp_;
    r.drawStamp = texture->drawStamp;
    r.zoom = v.zoom;
    r.mode = mode;
    r.w = std::clamp(int(px1 - px0), 1, kLargestSide);
    r.h = std::clamp(int(py1 - py0), 1, kLargestSide);
    RasterJob job = RasterTextureMaker::jobFor(l, mode);
    job.key = e.key;
    job.stamp = r.stamp;
    job.view.scale = z;
    job.view.originX = px0 / z - v.offsetX();
    job.view.originY = py0 / z - v.offsetY();
    job.width = r.w;
    job.height = r.h;
    r.relX = job.view.originX - double(l.minX);
    r.relY = job.view.originY - double(l.minY);
    e.wanted = r;
    ++started_;
    worker_.submit(std::move(job));
    return nullptr;
}

void ZoomDetail::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        it = entries_.erase(it);
    }
}
