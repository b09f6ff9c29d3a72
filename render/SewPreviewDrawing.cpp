/*
 * Draws a sew playback's records step by step into a viewport-sized target texture, then shows it
 * with a needle cross. advance builds a key from the view, display mode and jump flag, and any
 * change to it discards the picture and its checkpoints. It then moves drawn_ towards the target:
 * back by restoring a checkpoint or clearing, forward by drawing records within a time budget.
 * Snapshots are taken every spacing_ records, up to maxCheckpoints_ of them. present copies the
 * picture and marks the needle after the last drawn record.
 */
#include "render/SewPreviewDrawing.h"

#include <algorithm>
#include <cmath>

#include "gui/Draw.h"
#include "gui/Globals.h"

namespace {

// The least spacing between checkpoints, so short playbacks do not spend texture memory on
// snapshots a few records apart.
constexpr std::size_t kMinSpacing = 2000;
// How many records are drawn between two looks at the clock.
constexpr std::size_t kClockEvery = 256;
constexpr SDL_Color kMoveColor = {96, 96, 96, 255};
constexpr SDL_Color kScissorsColor = {40, 40, 40, 255};
constexpr SDL_Color kNeedleColor = {255, 0, 0, 255};
constexpr int kDash = 4;  // pixels on, then off, of a jump's dashed line

double millisecondsSince(Uint64 start) {
    return double(SDL_GetPerformanceCounter() - start) * 1000.0 /
           double(SDL_GetPerformanceFrequency());
}

void dashedLine(float x1, float y1, float x2, float y2, SDL_Color color) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Lines under a pixel are skipped; this also keeps the division below away from zero.
    if (length < 1.0f)
        return;
    SDL_SetRenderDrawColor(GUI_renderer, color.r, color.g, color.b, color.a);
    const float ux = dx / length, uy = dy / length;
    // Each step draws kDash pixels and skips kDash: for length 10, dashes cover 0 to 4 and 8 to
    // 10.
    for (float t = 0; t < length; t += 2 * kDash) {
        const float e = std::min(length, t + kDash);
        SDL_RenderDrawLineF(GUI_renderer, x1 + ux * t, y1 + uy * t, x1 + ux * e, y1 + uy * e);
    }
}

// Scissors, about 10 x 10 pixels at scale 1, with the cut at (x, y): two finger rings below and
// the crossed blades above.
void scissors(int x, int y, int s) {
    GUI_DrawCircle(x - 3 * s, y + 4 * s, 2 * s, kScissorsColor);
    GUI_DrawCircle(x + 3 * s, y + 4 * s, 2 * s, kScissorsColor);
    GUI_DrawLine(x - 2 * s, y + 2 * s, x + 3 * s, y - 5 * s, kScissorsColor);
    GUI_DrawLine(x + 2 * s, y + 2 * s, x - 3 * s, y - 5 * s, kScissorsColor);
}

}  // namespace

SewPreviewDrawing::SewPreviewDrawing(const SewPlayback& playback, int maxCheckpoints)
    : play_(playback), maxCheckpoints_(std::max(1, maxCheckpoints)) {
    // Checkpoints spread over the whole playback: 100000 records with 20 checkpoints give 100000 /
    // 20 + 1 = 5001, while 10000 records give 501, raised to 2000.
    spacing_ = std::max(kMinSpacing, play_.recordCount() / std::size_t(maxCheckpoints_) + 1);
}

SewPreviewDrawing::~SewPreviewDrawing() {
    reset();
}

void SewPreviewDrawing::reset() {
    for (auto& [position, copy] : checkpoints_)
        if (copy)
            SDL_DestroyTexture(copy);
    checkpoints_.clear();
    if (picture_)
        SDL_DestroyTexture(picture_);
    picture_ = nullptr;
    drawn_ = 0;
    // Forgetting the key makes the next ensurePicture create a fresh picture.
    haveKey_ = false;
}

bool SewPreviewDrawing::ensurePicture(const ViewKey& key) {
    if (haveKey_ && key == key_ && picture_)
        return true;
    reset();
    if (!GUI_renderer || key.w <= 0 || key.h <= 0)
        return false;
    picture_ = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 key.w, key.h);
    if (!picture_)
        return false;
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
    key_ = key;
    haveKey_ = true;
    clearPicture();
    return true;
}

void SewPreviewDrawing::clearPicture() {
    SDL_SetRenderTarget(GUI_renderer, picture_);
    SDL_SetRenderDrawBlendMode(GUI_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
    SDL_RenderClear(GUI_renderer);
    SDL_SetRenderTarget(GUI_renderer, nullptr);
    // The cleared picture holds no records, so drawing restarts from record 0.
    drawn_ = 0;
}

void SewPreviewDrawing::restore(std::size_t position, SDL_Texture* copy) {
    // A straight copy, transparency included: the checkpoint replaces the picture.
    SDL_SetRenderTarget(GUI_renderer, picture_);
    // Unblended, so the checkpoint's transparent pixels overwrite the picture instead of letting
    // old strokes show through.
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(GUI_renderer, copy, nullptr, nullptr);
    SDL_SetRenderTarget(GUI_renderer, nullptr);
    drawn_ = position;
}

void SewPreviewDrawing::keepCheckpoint() {
    // One snapshot per position; once the limit is reached, no more are taken.
    if (checkpoints_.count(drawn_) || int(checkpoints_.size()) >= maxCheckpoints_)
        return;
    SDL_Texture* copy = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, key_.w, key_.h);
    if (!copy)
        return;  // without memory for it the preview still works, from further back
    SDL_SetRenderTarget(GUI_renderer, copy);
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(GUI_renderer, picture_, nullptr, nullptr);
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
    // The target goes back to picture_ because this is called from inside advance's drawing loop,
    // which keeps drawing there.
    SDL_SetRenderTarget(GUI_renderer, picture_);
    checkpoints_[drawn_] = copy;
}

void SewPreviewDrawing::drawRecord(std::size_t i) {
    const std::vector<SewRecord>& records = play_.records();
    const SewRecord& r = records[i];
    int32_t px = 0, py = 0;
    // A record is drawn from where needleAt puts the needle for record i to the record's own
    // point.
    play_.needleAt(i, px, py);
    const float z = key_.zoom;
    if (r.type == pec::kNormal) {
        // Stitches are drawn in design units with the renderer scaled by the zoom. The scale is
        // then reset, so jumps and scissors are drawn in window pixels.
        SDL_RenderSetScale(GUI_renderer, z, z);
        stitchrender::drawStitch(float(px + key_.ox), float(py + key_.oy), float(r.x + key_.ox),
                                 float(r.y + key_.oy), play_.colours()[r.colour].color,
                                 key_.displayMode);
        SDL_RenderSetScale(GUI_renderer, 1.0f, 1.0f);
        return;
    }
    if (!key_.showJumps)
        return;
    const float x1 = float(px + key_.ox) * z, y1 = float(py + key_.oy) * z;
    const float x2 = float(r.x + key_.ox) * z, y2 = float(r.y + key_.oy) * z;
    dashedLine(x1, y1, x2, y2, kMoveColor);
    // The thread is cut where the needle was; a run of trims is one cut.
    if (r.type == pec::kTrim && (i == 0 || records[i - 1].type != pec::kTrim))
        scissors(int(x1), int(y1), std::max(1, GUI_scale));
}

std::size_t SewPreviewDrawing::advance(std::size_t target, const CanvasView& view, int displayMode,
                                       bool showJumps, double budgetMs) {
    lastDrawn_ = 0;
    // Targets past the end are clamped to the record count.
    target = std::min(target, play_.recordCount());
    ViewKey key;
    key.zoom = view.zoom;
    key.ox = view.offsetX();
    key.oy = view.offsetY();
    key.w = view.viewportW;
    key.h = view.viewportH;
    key.displayMode = displayMode;
    key.showJumps = showJumps;
    // When no picture can be made, nothing is drawn and the current position is returned.
    if (!ensurePicture(key))
        return drawn_;
    stitchrender::createStitchResources();

    // Back: the nearest checkpoint at or before the target, else the empty picture. Forward: a
    // checkpoint between here and the target saves drawing what it already holds.
    auto after = checkpoints_.upper_bound(target);
    const bool back = target < drawn_;
    if (after != checkpoints_.begin()) {
        auto at = std::prev(after);
        if (back || at->first > drawn_)
            restore(at->first, at->second);
    } else if (back) {
        clearPicture();
    }

    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_SetRenderTarget(GUI_renderer, picture_);
    SDL_SetRenderDrawBlendMode(GUI_renderer, SDL_BLENDMODE_BLEND);
    while (drawn_ < target) {
        drawRecord(drawn_);
        ++drawn_;
        ++lastDrawn_;
        if (drawn_ % spacing_ == 0)
            keepCheckpoint();
        // The clock is read every 256 records. When the budget runs out, the loop stops short of
        // the target and the caller continues next time; a budget of 0 or less draws to the end.
        if (budgetMs > 0 && lastDrawn_ % kClockEvery == 0 && millisecondsSince(start) > budgetMs)
            break;
    }
    SDL_SetRenderTarget(GUI_renderer, nullptr);
    return drawn_;
}

void SewPreviewDrawing::present(const CanvasView& view) const {
    if (!picture_ || !GUI_renderer)
        return;
    const SDL_Rect dst = {0, 0, key_.w, key_.h};
    SDL_RenderCopy(GUI_renderer, picture_, nullptr, &dst);
    int32_t x = 0, y = 0;
    play_.needleAt(drawn_, x, y);
    const int s = std::max(1, view.scale);
    // The needle sits where record drawn_ would start, in window pixels; its sizes scale with
    // view.scale, at least 1.
    const int cx = int(float(x + key_.ox) * key_.zoom), cy = int(float(y + key_.oy) * key_.zoom);
    GUI_DrawCircle(cx, cy, 7 * s, kNeedleColor);
    GUI_FillRect(cx - 11 * s, cy, 22 * s, s, kNeedleColor);
    GUI_FillRect(cx, cy - 11 * s, s, 22 * s, kNeedleColor);
}
