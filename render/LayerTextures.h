// The off-screen pictures of the document's layers: one 2048 x 2048 texture per layer, drawn
// again when the layer's stitches change and moved along when layers are inserted, removed or
// swapped. It subscribes to the document when made and unsubscribes when destroyed; the document
// must outlive it.
//
// Textures are made and drawn by a LayerTextureMaker: render targets of the window's renderer in
// the editor and in mes-cli, plain counters in tests. Slot i of the pool holds the texture of
// layer i; slots past the last layer are spares that the next insert reuses.
//
// Units: texture pixels; layer sizes in 0.1 mm. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "design/DocumentChange.h"

class Document;
class PESData;

// One off-screen texture of the pool.
class LayerTexture {
public:
    virtual ~LayerTexture() = default;
    virtual bool isValid() const = 0;
    // Which render of a layer the texture was last asked for: a number that grows with every
    // render of any texture, so that a picture made from it (the zoom detail) can tell when it
    // is out of date.
    uint64_t drawStamp = 0;
};

class ZoomDetail;

class LayerTextureMaker {
public:
    virtual ~LayerTextureMaker() = default;
    // A new 2048 x 2048 texture; null when none can be made (no graphics memory).
    virtual std::shared_ptr<LayerTexture> create() = 0;
    // Draws the layer's stitches into the texture at layer.offScreenScale.
    virtual void draw(const PESData& layer, LayerTexture& texture, int displayMode) = 0;
    // Makers that draw off the main loop put their finished pictures into the textures here
    // (once a frame, before the layers are drawn).
    virtual void collectFinished() {}
    // Waits for every render still being drawn and puts it in place (benchmarks, tools).
    virtual void finishAll() {}
    // The sharp pictures of zoomed-in layers, for makers that draw them (null otherwise).
    virtual ZoomDetail* zoomDetail() { return nullptr; }
};

class LayerTextures {
public:
    LayerTextures(Document& document, LayerTextureMaker& maker);
    ~LayerTextures();
    LayerTextures(const LayerTextures&) = delete;
    LayerTextures& operator=(const LayerTextures&) = delete;

    // The texture of a layer, null when it has none (no graphics memory).
    LayerTexture* texture(int index) const;
    // Draws layer index into its slot (making the texture when missing) and sets the layer's
    // offScreenScale. Without a texture: an error log, the memory warning, false.
    bool render(int index);
    // Draws every layer again (the display mode or the window changed).
    void renderAll();
    // See LayerTextureMaker.
    void collectFinished() { maker.collectFinished(); }
    void finishAll() { maker.finishAll(); }
    ZoomDetail* zoomDetail() { return maker.zoomDetail(); }

    // Scale at which a layer of the given size (0.1 mm) is drawn into a 2048 x 2048 texture: at
    // most 3, a whole number when 1 or more, 1 at most in display mode 2 (underlay).
    static float offScreenScaleFor(int32_t boundsWidth, int32_t boundsHeight, int displayMode);

    // The settings' display mode: 0 normal, 1 3D effect, 2 underlay. 0 when unset.
    std::function<int()> displayMode;
    // No texture could be had for a layer ("Memory Warning" box in the editor).
    std::function<void()> onMemoryWarning;

    std::vector<std::shared_ptr<LayerTexture>> pool;

private:
    void follow(const DocumentChange& change);
    Document& doc;
    LayerTextureMaker& maker;
    int subscription = 0;
};
