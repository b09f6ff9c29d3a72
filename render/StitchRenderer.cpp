// Sections: screen mapping and pure rules; shared resources; layer textures; thumbnails; the
// canvas (layers, jump lines, background, rulers).

#include "render/StitchRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "gui/Draw.h"
#include "gui/Fonts.h"
#include "gui/Globals.h"
#include "base/Log.h"

// ---- Screen mapping and pure rules -------------------------------------------------------------

int CanvasView::offsetX() const {
    // Half the viewport, plus the pan scaled by `scale`, converted to design units by dividing by
    // zoom. For example, pan 0, viewportW 400 and zoom 0.2 give 400 / 0.2 * 0.5 = 1000, so design
    // x 0 lands at (0 + 1000) * 0.2 = 200 px, the viewport's middle.
    return static_cast<int>((float(scale) * float(panX) + float(viewportW)) / zoom * 0.5f);
}

int CanvasView::offsetY() const {
    return static_cast<int>((float(scale) * float(panY) + float(viewportH)) / zoom * 0.5f);
}

namespace stitchrender {

namespace {

// The sprites are 100, 200, … 500 wide (see createStitchResources), and spriteFor picks one by
// stitch width.
constexpr int kSpriteCount = 5;
constexpr int kSpriteHeight = 50;
// Labels exist for every ruler step from -60 to 60, the same range the rulers' major ticks run
// over, keyed by the signed step.
constexpr int kLabelMin = -60, kLabelMax = 60;
constexpr SDL_Color kJumpColor = {192, 192, 192, 255};
constexpr SDL_Color kSelectionColor = {0, 0, 0, 255};
constexpr SDL_Color kWorkAreaColor = {210, 210, 210, 255};
constexpr SDL_Color kHoopColor = {234, 234, 234, 255};
constexpr SDL_Color kGridColor = {180, 180, 180, 255};
constexpr SDL_Color kCentreLineColor = {142, 142, 142, 255};
constexpr SDL_Color kRulerBandColor = {228, 184, 0, 255};
constexpr SDL_Color kTickColor = {64, 64, 64, 255};

// Both ends are inclusive.
bool within(float z, float lo, float hi) {
    return z >= lo && z <= hi;
}

// The shared resources: one set for the whole program, created on first use and released at
// shutdown (see the header).
struct Label {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect = {0, 0, 0, 0};
};
// One instance for the whole program. `ready` only becomes true once all sprites were made. The
// light map and labels may still be missing, and the drawing code checks each one before use.
struct Resources {
    SDL_Texture* sprites[kSpriteCount] = {};
    SDL_Texture* lightMap = nullptr;
    std::map<int, Label> labels;
    bool ready = false;
};
// A function-local static, so it is built on first call and shared by every caller.
Resources& res() {
    static Resources r;
    return r;
}

SDL_Color toSdl(Rgba c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

void setDrawColor(SDL_Color c) {
    SDL_SetRenderDrawColor(GUI_renderer, c.r, c.g, c.b, c.a);
}

// Empties the map as well, so a later lookup finds no entry rather than a destroyed texture.
void destroyLabels() {
    for (auto& kv : res().labels)
        if (kv.second.texture)
            SDL_DestroyTexture(kv.second.texture);
    res().labels.clear();
}

}  // namespace

// The width is the length rounded up. The sprite index is width / 10, clamped to 0..4. For
// example, length 23.2 gives width 24 and sprite 2 (300 wide), and length 75 gives 7, clamped to
// sprite 4.
SpriteChoice spriteFor(float length) {
    SpriteChoice c;
    c.width = static_cast<int>(std::ceil(length));
    c.sprite = std::min(c.width / 10, kSpriteCount - 1);
    c.sprite = std::max(c.sprite, 0);
    return c;
}

bool rulerLabelShown(int q, float z) {
    q = std::abs(q);
    if (within(z, 0.75f, 3.0f))
        return true;
    if (within(z, 0.5f, 0.7499f))
        return q % 2 == 0;
    if (within(z, 0.4f, 0.4999f))
        return q % 3 == 0;
    if (within(z, 0.25f, 0.3999f))
        return q % 4 == 0;
    return false;
}

// `i` is the minor tick within a 10 mm step (1..9). At medium zooms only the even ones (2, 4, 6,
// 8) are drawn.
bool minorTickShown(int i, float z) {
    if (within(z, 0.75f, 3.0f))
        return true;
    if (within(z, 0.4f, 0.7499f) || within(z, 0.25f, 0.3999f))
        return i % 2 == 0;
    return false;
}

// Odd steps get the shorter 8 * s tick only at zoom 0.3..0.3999. Otherwise every major tick is 12
// * s long.
int majorTickLength(int q, float z, int s) {
    return (std::abs(q) % 2 == 1 && within(z, 0.3f, 0.3999f)) ? 8 * s : 12 * s;
}

// The sum goes through int64 and double and is clamped to ±1e9 before the int cast, so huge bounds
// give a far-off rectangle instead of wrapping. Negative sizes count as zero.
SDL_Rect layerScreenRect(const PESData& l, const CanvasView& v) {
    const float z = v.zoom;
    SDL_Rect r;
    // A layer without stitches keeps its start bounds (largest int32): no overflow on the way.
    r.x = static_cast<int>(std::clamp(double(int64_t(l.minX) + v.offsetX()) * z, -1e9, 1e9));
    r.y = static_cast<int>(std::clamp(double(int64_t(l.minY) + v.offsetY()) * z, -1e9, 1e9));
    r.w = static_cast<int>(float(std::max(l.boundsWidth, 0)) * z);
    r.h = static_cast<int>(float(std::max(l.boundsHeight, 0)) * z);
    return r;
}

// ---- Shared resources -----------------------------------------------------------------------

bool stitchResourcesReady() {
    return res().ready;
}

int rulerLabelCount() {
    return static_cast<int>(res().labels.size());
}

// Returns at once when already made, and fails without a renderer. Whatever the function does, it
// hands the caller back the render target it found, also on the failure path.
bool createStitchResources() {
    Resources& r = res();
    if (r.ready)
        return true;
    if (!GUI_renderer)
        return false;
    if (r.lightMap)
        SDL_DestroyTexture(r.lightMap);
    // The light map is reloaded each time, and its alpha mod of 128 lays it over a sprite at half
    // strength.
    r.lightMap = GUI_LoadImage("lightmap.png");
    if (r.lightMap) {
        SDL_SetTextureBlendMode(r.lightMap, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(r.lightMap, 128);
    }

    SDL_Texture* previous = SDL_GetRenderTarget(GUI_renderer);
    // Sprite k is 100 * (k + 1) by 50. It is built as 17 nested rounded rectangles, each inset one
    // pixel more with radius 25 - i. Step 0 is transparent, steps 1..3 are black at alpha 31, 62
    // and 93 (a soft edge), steps 4..15 are grey from 128 up to 227, and the centre is white.
    // Because of that, a colour mod tints it to the thread's colour.
    for (int k = 0; k < kSpriteCount; ++k) {
        const int W = 100 * (k + 1);
        if (r.sprites[k])
            SDL_DestroyTexture(r.sprites[k]);
        r.sprites[k] = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, W, kSpriteHeight);
        if (!r.sprites[k]) {
            GUI_LogError("stitch sprites") << SDL_GetError();
            SDL_SetRenderTarget(GUI_renderer, previous);
            return false;
        }
        SDL_SetTextureBlendMode(r.sprites[k], SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(GUI_renderer, r.sprites[k]);
        SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
        SDL_RenderClear(GUI_renderer);
        for (int i = 0; i <= 16; ++i) {
            SDL_Color c;
            if (i == 0)
                c = {0, 0, 0, 0};
            else if (i <= 3)
                c = {0, 0, 0, static_cast<Uint8>(31 * i)};
            else if (i <= 15)
                c = {static_cast<Uint8>(92 + 9 * i), static_cast<Uint8>(92 + 9 * i),
                     static_cast<Uint8>(92 + 9 * i), 255};
            else
                c = {255, 255, 255, 255};
            GUI_FillRoundRect(i, i, W - 2 * i, kSpriteHeight - 2 * i, 25 - i, c);
        }
    }
    // Set before the labels are made, so a missing font or a failed label never makes this
    // function fail.
    r.ready = true;

    // Any earlier labels are destroyed first, since the labels are rebuilt each time the sprites
    // are.
    destroyLabels();
    // Without the text fonts (tools, tests) the labels stay empty and the rulers show ticks only.
    TTF_Font* font = GUI_fonts[2];
    if (!font)
        GUI_LogPrint("CreateTitle Texture failed.\n");
    // Each label reads the step times ten (for example "-600"). A label whose text fails to render
    // is still stored with a null texture, and drawRulers skips it. White text with a colour mod
    // of 64 shows dark grey.
    for (int v = kLabelMin; v <= kLabelMax && font; ++v) {
        std::string text = std::to_string(v * 10);
        if (text.empty())
            text = " ";
        Label label;
        int w = 0, h = 0;
        label.texture = GUI_RenderText(font, text, {255, 255, 255, 255}, &w, &h);
        label.rect = {0, 0, w, h};
        if (!label.texture) {
            GUI_LogPrint("CreateTitle Texture failed.\n");
        } else {
            SDL_SetTextureColorMod(label.texture, 64, 64, 64);
            SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
        }
        r.labels[v] = label;
    }
    SDL_SetRenderTarget(GUI_renderer, previous);
    return true;
}

// Clearing `ready` makes the next createStitchResources rebuild everything, including the light
// map and labels.
void dropStitchSprites() {
    Resources& r = res();
    for (auto& s : r.sprites) {
        if (s)
            SDL_DestroyTexture(s);
        s = nullptr;
    }
    r.ready = false;
}

// Must run while GUI_renderer still exists, as the tests' TearDown does before destroying it.
void releaseStitchResources() {
    Resources& r = res();
    if (r.lightMap)
        SDL_DestroyTexture(r.lightMap);
    r.lightMap = nullptr;
    destroyLabels();
    dropStitchSprites();
}

// ---- Layer textures -------------------------------------------------------------------------

namespace {

// A stitch is drawn from the previous record to this one unless this one is a movement.
bool isMovement(const Stitch& s) {
    // A record is a movement only in long form with a non-normal type. A short-form record is
    // drawn as a stitch whatever its type.
    return s.longForm && s.type != pec::kNormal;  // a jump or trim is a movement, not a stitch
}

// The layer's stitches in texture units (design point + (ox, oy)) at the renderer's current
// scale: thread sprites (with the light map in display mode 1) or, in display mode 2, lines.
void drawStitchSprites(const PESData& layer, float ox, float oy, int displayMode) {
    Resources& r = res();
    // The colour mod is set on all sprites per block, because any stitch of the block may use any
    // sprite.
    for (const StitchBlock& b : layer.blocks) {
        if (displayMode != 2) {
            for (SDL_Texture* s : r.sprites)
                if (s)
                    SDL_SetTextureColorMod(s, b.color.r, b.color.g, b.color.b);
        } else {
            SDL_SetRenderDrawColor(GUI_renderer, b.color.r, b.color.g, b.color.b, 255);
        }
        // Starting at 1 joins each record to the one before it within the block. The first record
        // of a block only opens the run, so blocks are never joined here.
        for (std::size_t i = 1; i < b.stitches.size(); ++i) {
            const Stitch& s = b.stitches[i];
            const Stitch& p = b.stitches[i - 1];
            if (isMovement(s))
                continue;
            const float X1 = float(p.x) + ox, Y1 = float(p.y) + oy;
            const float X2 = float(s.x) + ox, Y2 = float(s.y) + oy;
            if (displayMode == 2) {
                SDL_RenderDrawLine(GUI_renderer, int(X1), int(Y1), int(X2), int(Y2));
                continue;
            }
            // The stitch becomes a 4-unit-high bar, as long as the sprite width and centred on the
            // segment's midpoint. SDL_RenderCopyEx turns it about its own centre by the angle in
            // degrees. For example, (0,0)→(30,40) gives L 50, a rect at (-10, 18) of 50×4, and
            // about 53.13°.
            const float L = std::sqrt((X1 - X2) * (X1 - X2) + (Y1 - Y2) * (Y1 - Y2));
            const double angle = std::atan2(Y2 - Y1, X2 - X1) * 57.29577951308232;
            const SpriteChoice c = spriteFor(L);
            const SDL_Rect dst = {int((X1 + X2) / 2 - L / 2), int((Y1 + Y2) / 2 - 2), c.width, 4};
            if (r.sprites[c.sprite])
                SDL_RenderCopyEx(GUI_renderer, r.sprites[c.sprite], nullptr, &dst, angle, nullptr,
                                 SDL_FLIP_NONE);
            if (displayMode == 1 && r.lightMap)
                SDL_RenderCopyEx(GUI_renderer, r.lightMap, nullptr, &dst, angle, nullptr,
                                 SDL_FLIP_NONE);
        }
    }
}

}  // namespace

// Clears the target to transparent, then draws the layer offset so its minimum point lands at
// about 2.5 units (round(2.5 - minX), so minX -600 maps to 3), scaled by offScreenScale. The clip
// is limited to 2048×2048. The render target is set back to the default one, not to the one
// before.
void renderStitches(const PESData& layer, SDL_Texture* target, int displayMode) {
    if (!target || !GUI_renderer)
        return;
    createStitchResources();
    SDL_SetRenderTarget(GUI_renderer, target);
    const SDL_Rect clip = {0, 0, 2048, 2048};
    SDL_RenderSetClipRect(GUI_renderer, &clip);
    SDL_SetRenderDrawBlendMode(GUI_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
    SDL_RenderClear(GUI_renderer);
    if (layer.stitchCount > 0) {
        const float ox = std::round(2.5 - double(layer.minX));
        const float oy = std::round(2.5 - double(layer.minY));
        SDL_RenderSetScale(GUI_renderer, layer.offScreenScale, layer.offScreenScale);
        drawStitchSprites(layer, ox, oy, displayMode);
        SDL_RenderSetScale(GUI_renderer, 1.0f, 1.0f);
    }
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    SDL_SetRenderTarget(GUI_renderer, nullptr);
}

// Draws one segment in the current target's coordinates. Unlike renderStitches it does not create
// the shared resources, so it draws no sprite until they exist. Line mode (2) needs no resources
// at all.
void drawStitch(float x1, float y1, float x2, float y2, Rgba color, int displayMode) {
    if (!GUI_renderer)
        return;
    if (displayMode == 2) {
        SDL_SetRenderDrawColor(GUI_renderer, color.r, color.g, color.b, 255);
        SDL_RenderDrawLine(GUI_renderer, int(x1), int(y1), int(x2), int(y2));
        return;
    }
    Resources& r = res();
    const float L = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    const double angle = std::atan2(y2 - y1, x2 - x1) * 57.29577951308232;
    const SpriteChoice c = spriteFor(L);
    const SDL_Rect dst = {int((x1 + x2) / 2 - L / 2), int((y1 + y2) / 2 - 2), c.width, 4};
    if (SDL_Texture* sprite = r.sprites[c.sprite]) {
        SDL_SetTextureColorMod(sprite, color.r, color.g, color.b);
        SDL_RenderCopyEx(GUI_renderer, sprite, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
    if (displayMode == 1 && r.lightMap)
        SDL_RenderCopyEx(GUI_renderer, r.lightMap, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

// ---- Thumbnails -----------------------------------------------------------------------------

namespace {

constexpr float kThreadWidth = 4.0f;  // a sprite's height in texture units (0.1 mm)
// Beyond this many stitches sprites (a rotated copy each, about 1.5 microseconds) would keep a
// file manager waiting, and the overdraw of so dense a design hides their shading anyway.
constexpr int64_t kMaxSpriteStitches = 25000;

// Every stitch of the layer as a line of its thread colour, in pixels. A stretch of stitches
// between two movements is one polyline; points that round to the pixel of the point before add
// nothing and are left out, which keeps a million stitches in a small picture quick.
void drawStitchLines(const PESData& layer, const ThumbnailFit& fit, std::vector<SDL_Point>& run) {
    // The flush draws a polyline when the stretch has two or more distinct pixels. When all its
    // records collapsed onto one pixel, it draws that dot instead. A lone record draws nothing.
    std::size_t records = 0;  // records in the current stretch; one record is no stitch yet
    auto flush = [&run, &records] {
        if (run.size() > 1)
            SDL_RenderDrawLines(GUI_renderer, run.data(), int(run.size()));
        else if (records > 1)  // stitches smaller than a pixel still leave their dot
            SDL_RenderDrawPoint(GUI_renderer, run[0].x, run[0].y);
        run.clear();
        records = 0;
    };
    for (const StitchBlock& b : layer.blocks) {
        SDL_SetRenderDrawColor(GUI_renderer, b.color.r, b.color.g, b.color.b, 255);
        for (std::size_t i = 0; i < b.stitches.size(); ++i) {
            const Stitch& s = b.stitches[i];
            // A movement first closes the stretch before it and then opens the next one, so no
            // line is drawn across a jump or trim.
            if (i > 0 && isMovement(s))
                flush();
            // Truncation, not rounding, picks the pixel, matching the int casts used for sprite
            // rects.
            const SDL_Point p = {int((float(s.x) + fit.ox) * fit.scale),
                                 int((float(s.y) + fit.oy) * fit.scale)};
            if (run.empty() || run.back().x != p.x || run.back().y != p.y)
                run.push_back(p);
            ++records;
        }
        // Closing at each block's end keeps colours from joining, and it leaves `run` empty for
        // the next layer, which reuses its storage.
        flush();
    }
}

}  // namespace

// The extent (negative counts as zero) gets one thread width added, and the larger side is scaled
// to `size`. For example, x -600..600, y -300..300 and size 100 give w 1204, h 604, scale ≈0.0831,
// a 100×50 fit and ox 602. A size below 1 is treated as 1.
ThumbnailFit fitThumbnail(int64_t minX, int64_t minY, int64_t maxX, int64_t maxY, int size) {
    ThumbnailFit fit;
    size = std::max(size, 1);
    const double w = double(std::max<int64_t>(maxX - minX, 0)) + kThreadWidth;
    const double h = double(std::max<int64_t>(maxY - minY, 0)) + kThreadWidth;
    const double scale = double(size) / std::max(w, h);
    fit.scale = float(scale);
    fit.w = std::clamp(int(std::lround(w * scale)), 1, size);
    fit.h = std::clamp(int(std::lround(h * scale)), 1, size);
    fit.ox = float(double(kThreadWidth) / 2 - double(minX));
    fit.oy = float(double(kThreadWidth) / 2 - double(minY));
    return fit;
}

// Sprites need a thread at least 2 px wide, which means scale ≥ 0.5, and a total of at most 25000
// stitches.
bool thumbnailUsesSprites(float scale, int64_t stitches) {
    return kThreadWidth * scale >= 2.0f && stitches <= kMaxSpriteStitches;
}

// The clear uses blend mode none so the background becomes fully transparent. If the sprites
// cannot be made, the picture falls back to lines.
void drawThumbnail(const std::vector<const PESData*>& layers, const ThumbnailFit& fit) {
    if (!GUI_renderer)
        return;
    SDL_SetRenderDrawBlendMode(GUI_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
    SDL_RenderClear(GUI_renderer);
    int64_t stitches = 0;
    for (const PESData* l : layers)
        stitches += l->stitchCount;
    if (thumbnailUsesSprites(fit.scale, stitches) && createStitchResources()) {
        SDL_SetRenderDrawBlendMode(GUI_renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderSetScale(GUI_renderer, fit.scale, fit.scale);
        for (const PESData* l : layers)
            drawStitchSprites(*l, fit.ox, fit.oy, 0);
        SDL_RenderSetScale(GUI_renderer, 1.0f, 1.0f);
        return;
    }
    std::vector<SDL_Point> run;
    for (const PESData* l : layers)
        drawStitchLines(*l, fit, run);
}

// ---- The canvas -----------------------------------------------------------------------------

void drawStitchLine(const Stitch& from, const Stitch& to, const CanvasView& v, SDL_Color color) {
    // Scaling by zoom lets design points plus the canvas offset be drawn directly. The scale is
    // reset to 1 afterwards for the callers' drawing.
    if (!GUI_renderer)
        return;
    const int ox = v.offsetX(), oy = v.offsetY();
    SDL_RenderSetScale(GUI_renderer, v.zoom, v.zoom);
    setDrawColor(color);
    SDL_RenderDrawLineF(GUI_renderer, float(from.x + ox), float(from.y + oy), float(to.x + ox),
                        float(to.y + oy));
    SDL_RenderSetScale(GUI_renderer, 1.0f, 1.0f);
}

void drawLayer(const PESData& l, SDL_Texture* texture, const RenderSettings& settings,
               const CanvasView& v, const DetailPicture* detail) {
    // A layer without a texture of its own is not drawn at all, never from another's texture.
    if (!texture || !GUI_renderer || l.stitchCount == 0)
        return;
    // The source covers the bounds plus the 5-unit margin left by renderStitches' 2.5 offset on
    // each side, in texture pixels. For example, boundsWidth 1200 at offScreenScale 0.5 gives 602.
    const SDL_Rect src = {0, 0, int(float(std::max(l.boundsWidth, 0) + 5) * l.offScreenScale),
                          int(float(std::max(l.boundsHeight, 0) + 5) * l.offScreenScale)};
    const SDL_Rect dst = layerScreenRect(l, v);
    // A rotated preview is drawn whole and returns early, with no jump lines and no selection
    // frame.
    if (l.previewAngle != 0.0f) {
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderCopyEx(GUI_renderer, texture, &src, &dst, l.previewAngle, nullptr, SDL_FLIP_NONE);
        return;
    }
    const SDL_Rect window = {0, 0, v.windowW, v.windowH};
    // Layers entirely outside the window skip the copy and the jump lines. When a detail picture
    // is given, it is copied in place of the layer texture.
    if (SDL_HasIntersection(&dst, &window)) {
        if (detail && detail->texture)
            SDL_RenderCopy(GUI_renderer, detail->texture, &detail->src, &detail->dst);
        else
            SDL_RenderCopy(GUI_renderer, texture, &src, &dst);
        if (settings.showJumpStitches && !l.dragging && !l.longStitchList.empty()) {
            // The list holds (block, stitch) pairs. An odd trailing entry and any out-of-range
            // pair are skipped. A pair at a block's first stitch draws from the previous block's
            // last stitch in jump grey. Any later stitch draws from the one before it in the
            // block's colour. The first stitch of block 0 draws nothing.
            for (std::size_t n = 0; n + 1 < l.longStitchList.size(); n += 2) {
                const int b = l.longStitchList[n], k = l.longStitchList[n + 1];
                if (b < 0 || std::size_t(b) >= l.blocks.size())
                    continue;
                const auto& st = l.blocks[b].stitches;
                if (k < 0 || std::size_t(k) >= st.size())
                    continue;
                if (b > 0 && k == 0 && !l.blocks[b - 1].stitches.empty())
                    drawStitchLine(l.blocks[b - 1].stitches.back(), st[0], v, kJumpColor);
                else if (k > 0)
                    drawStitchLine(st[k - 1], st[k], v, toSdl(l.blocks[b].color));
            }
        }
    }
    // The frame is drawn whether or not the layer is inside the window.
    if (l.highlighted)
        GUI_DrawRect(dst.x, dst.y, dst.w, dst.h, kSelectionColor);
}

void drawCanvasBackground(const RenderSettings& settings, const CanvasView& v) {
    if (!GUI_renderer)
        return;
    const float z = v.zoom;
    const int cx = v.centreX(), cy = v.centreY();
    // The work area is a 3600-unit square centred on the canvas centre. The hoop size is in
    // millimetres, hence the factor 10.
    const SDL_Rect area = {int(std::lround(cx - 3600 * 0.5 * z)),
                           int(std::lround(cy - 3600 * 0.5 * z)), int(std::lround(3600 * z)),
                           int(std::lround(3600 * z))};
    SDL_SetRenderDrawBlendMode(GUI_renderer, SDL_BLENDMODE_NONE);
    setDrawColor(kWorkAreaColor);
    if (SDL_RenderFillRect(GUI_renderer, &area) != 0)
        GUI_LogPrint("gfx_utils fn: \"%s\" error: %x (%d).\n", "GUI_FillRect", 0, -1);

    const double hw = settings.hoopWidth * 10.0, hh = settings.hoopHeight * 10.0;
    GUI_FillRoundRect(int(cx - hw * 0.5 * z), int(cy - hh * 0.5 * z), int(hw * z), int(hh * z), 32,
                      kHoopColor);

    if (!settings.showGrid)
        return;
    // There are 37 lines in each direction, 100 units apart, from -1800 to +1800 around the
    // centre, and only those inside the work area are drawn. For example, at zoom 0.2 they are 20
    // px apart.
    const int n = 360 / 10 + 1;
    setDrawColor(kGridColor);
    for (int i = 0; i < n; ++i) {
        const int y = int(cy - (n / 2) * 100 * z + i * 100 * z);
        if (y >= area.y && y <= area.y + area.h)
            SDL_RenderDrawLine(GUI_renderer, area.x, y, area.x + area.w, y);
        const int x = int(cx - (n / 2) * 100 * z + i * 100 * z);
        if (x >= area.x && x <= area.x + area.w)
            SDL_RenderDrawLine(GUI_renderer, x, area.y, x, area.y + area.h);
    }
    setDrawColor(kCentreLineColor);
    SDL_RenderDrawLine(GUI_renderer, area.x, cy, area.x + area.w, cy);
    SDL_RenderDrawLine(GUI_renderer, cx, area.y, cx, area.y + area.h);
}

void drawRulers(const RenderSettings& settings, const CanvasView& v) {
    if (!settings.showRulers || !GUI_renderer)
        return;
    const int s = v.scale;
    const float z = v.zoom;
    // Both bands are 25 * s thick. Ticks start 8 * s in from the window's edge.
    const int band = 25 * s;
    const double cx = v.centreX(), cy = v.centreY();
    SDL_RenderSetScale(GUI_renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(GUI_renderer, SDL_BLENDMODE_NONE);
    setDrawColor(kRulerBandColor);
    const SDL_Rect top = {0, 0, v.windowW, band}, left = {0, 0, band, v.windowH};
    SDL_RenderFillRect(GUI_renderer, &top);
    SDL_RenderFillRect(GUI_renderer, &left);

    auto topTick = [&](double x, int len) {
        const int xi = int(x);
        if (xi >= 0 && xi <= v.windowW) {
            setDrawColor(kTickColor);
            SDL_RenderDrawLine(GUI_renderer, xi, 8 * s, xi, 8 * s + len - 1);
        }
        return xi >= 0 && xi <= v.windowW;
    };
    auto leftTick = [&](double y, int len) {
        const int yi = int(y);
        // Rows inside the top band are left out, so left ticks never cross the top band.
        const bool in = yi >= band + 1 && yi <= v.windowH;
        if (in) {
            setDrawColor(kTickColor);
            SDL_RenderDrawLine(GUI_renderer, 8 * s, yi, 8 * s + len - 1, yi);
        }
        return in;
    };
    const auto& labels = res().labels;
    // 61 major ticks run outward from the centre in each direction, 100 units apart, with step 0
    // drawn once. A label shows only when its tick is inside the window, its zoom allows it and
    // its texture exists.
    for (int q = 0; q <= 60; ++q) {
        for (int sign : {1, -1}) {
            if (q == 0 && sign < 0)
                continue;
            const int len = majorTickLength(q, z, s);
            const double x = cx + sign * q * 100.0 * z;
            const double y = cy + sign * q * 100.0 * z;
            const bool showLabel = rulerLabelShown(q, z);
            auto it = labels.find(sign * q);
            const SDL_Texture* none = nullptr;
            const bool haveLabel = it != labels.end() && it->second.texture != none;
            if (topTick(x, len) && showLabel && haveLabel) {
                const SDL_Rect& lr = it->second.rect;
                // The top label sits 3 * s right of its tick, with its bottom on the band's edge.
                const SDL_Rect dst = {int(x + 3 * s), band - lr.h, lr.w, lr.h};
                SDL_RenderCopy(GUI_renderer, it->second.texture, nullptr, &dst);
            }
            if (leftTick(y, len) && showLabel && haveLabel) {
                const SDL_Rect& lr = it->second.rect;
                // The rect is placed so that, after turning 90° about its centre, the label lies
                // in the left band just above its tick. Negative labels are dropped once they
                // would reach into the top band.
                const SDL_Rect dst = {int(band - (lr.w + lr.h) / 2.0),
                                      int(y - 3 * s - (lr.w + lr.h) / 2.0), lr.w, lr.h};
                if (sign > 0 || dst.y >= band + 1)
                    SDL_RenderCopyEx(GUI_renderer, it->second.texture, nullptr, &dst, 90.0, nullptr,
                                     SDL_FLIP_NONE);
            }
            // The outermost step gets no minor ticks beyond it.
            if (q == 60)
                continue;
            for (int i = 1; i <= 9; ++i) {
                if (!minorTickShown(i, z))
                    continue;
                // There are nine minor ticks per step, 10 units apart, and the middle one is twice
                // as long. They are rounded to whole pixels first.
                const int mlen = (i == 5 ? 8 : 4) * s;
                topTick(double(std::lround(x + sign * i * 10.0 * z)), mlen);
                leftTick(double(std::lround(y + sign * i * 10.0 * z)), mlen);
            }
        }
    }
}

}  // namespace stitchrender
