// Sharp layers at every zoom. A layer's texture holds it at offScreenScale (at most 3 pixels per
// 0.1 mm, less for large layers); zoomed in beyond that the canvas would stretch the texture and
// the threads would blur. Once the zoom and pan have stayed put for kSettleMs, the part of such a
// layer that is on screen (with a margin for small pans) is drawn again by the rasteriser at the
// screen's scale on a worker thread; until it arrives, and whenever it no longer covers what is
// shown, the layer's texture is drawn as before.
//
// The canvas asks once a frame: beginFrame, then picture() for each layer in order, then
// endFrame, which drops the pictures of layers that no longer need one. A picture is tied to
// the layer's texture and its drawStamp (a new render of the layer makes it stale), the zoom and
// the display mode; it is placed relative to the layer's top-left bound, so it follows the layer
// when it is dragged or moved.
//
// Units: screen pixels; design coordinates in 0.1 mm; times in toolkit milliseconds (GUI_Now).
// Main thread only; owns its SDL textures (destroy it while the renderer exists).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "render/RasterWorker.h"
#include "render/StitchRenderer.h"

class LayerTexture;

class ZoomDetail {
public:
    static constexpr Uint32 kSettleMs = 200;

    ZoomDetail();
    ~ZoomDetail();
    ZoomDetail(const ZoomDetail&) = delete;
    ZoomDetail& operator=(const ZoomDetail&) = delete;

    // Notes a change of zoom, pan or window, and uploads the pictures that have arrived.
    void beginFrame(const CanvasView& view, Uint32 now);
    // The sharp picture to draw in place of the layer's texture this frame; null: draw the
    // texture. May start a render (then asks for a frame when it can be collected).
    const DetailPicture* picture(const PESData& layer, const LayerTexture* texture,
                                 int displayMode);
    void endFrame();

    // Whether a layer held at offScreenScale looks soft at this zoom (pixels per 0.1 mm).
    static bool softAt(float zoom, float offScreenScale);

    RasterWorker& worker() { return worker_; }
    // Pictures held, and renders asked for so far (tests).
    int pictureCount() const;
    int rendersStarted() const { return started_; }

private:
    struct Region {
        uint64_t stamp = 0;      // the job's stamp; 0 = none
        uint64_t drawStamp = 0;  // the layer texture's render it was made for
        float zoom = 0;
        int mode = -1;
        double relX = 0, relY = 0;  // design point of its top-left pixel, relative to minX/minY
        int w = 0, h = 0;
    };
    struct Entry {
        uint64_t key = 0;
        Region shown, wanted;
        SDL_Texture* texture = nullptr;
        int textureW = 0, textureH = 0;
        bool seen = false;
        DetailPicture picture;
    };
    void collect();
    static bool covers(const Region& r, const PESData& layer, const CanvasView& view,
                       const SDL_Rect& visible);

    CanvasView view_;
    Uint32 now_ = 0;
    Uint32 changedAt_ = 0;
    bool haveView_ = false;
    uint64_t nextKey_ = 0, nextStamp_ = 0;
    int started_ = 0;
    std::map<const LayerTexture*, Entry> entries_;
    RasterWorker worker_{wakeMainLoop};  // last: stopped first
};
