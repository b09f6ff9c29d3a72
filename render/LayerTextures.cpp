/*
 * Keeps one off-screen texture per document layer in pool, with slot i holding layer i, and keeps
 * that mapping in step with the changes the document reports. An insert takes a spare from the
 * pool's tail when there is one, and a removal moves the removed texture to the tail as a spare. A
 * swap exchanges the two slots without drawing, and changed stitches draw the layer again. All
 * drawing goes through render, which makes a missing texture, sets the layer's off-screen scale
 * and hands the layer to the maker.
 */
#include "render/LayerTextures.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "design/Document.h"

namespace {

constexpr float kTextureSize = 2048.0f;
// Shared by every LayerTextures, so a later render of any texture gets a larger drawStamp than
// every earlier one.
uint64_t lastDrawStamp = 0;  // main thread only

}  // namespace

LayerTextures::LayerTextures(Document& document, LayerTextureMaker& m) : doc(document), maker(m) {
    // The lambda holds this; the destructor's unsubscribe keeps it from being called once the
    // object is gone.
    subscription = doc.changes.subscribe([this](const DocumentChange& c) { follow(c); });
    renderAll();
}

LayerTextures::~LayerTextures() {
    doc.changes.unsubscribe(subscription);
}

void LayerTextures::follow(const DocumentChange& change) {
    using Kind = DocumentChange::Kind;
    const int index = change.index;
    switch (change.kind) {
        case Kind::LayerInserted: {
            // A spare left behind by a removal goes to the new slot. Without one the slot starts
            // empty and the render below makes a texture: the last layer keeps its own.
            const std::size_t before = doc.layers.size() - 1;
            std::shared_ptr<LayerTexture> spare;
            if (pool.size() > before) {
                spare = pool.back();
                pool.pop_back();
            }
            // An index past the pool's end inserts nothing; render below grows the pool to reach
            // it.
            if (static_cast<std::size_t>(index) <= pool.size())
                pool.insert(pool.begin() + index, spare);
            render(index);
            break;
        }
        case Kind::LayerRemoved:
            // The texture is kept at the tail as a spare: with [a, b, c], removing index 1 gives
            // [a, c, b].
            if (static_cast<std::size_t>(index) < pool.size()) {
                std::shared_ptr<LayerTexture> t = pool[index];
                pool.erase(pool.begin() + index);
                pool.push_back(t);
            }
            break;
        case Kind::LayersSwapped:
            // The pictures follow their layers; nothing is drawn again.
            if (static_cast<std::size_t>(std::max(index, change.other)) < pool.size())
                std::swap(pool[index], pool[change.other]);
            else
                render(index), render(change.other);
            break;
        case Kind::LayerChanged:
            render(index);
            break;
        case Kind::LayerMoved:
        case Kind::RowChanged:
        case Kind::Selection:
        case Kind::Cleared:  // every texture stays as a spare
        case Kind::Edited:
            break;
    }
}

float LayerTextures::offScreenScaleFor(int32_t boundsWidth, int32_t boundsHeight, int mode) {
    // For 100 x 50 these are 20.48 and 40.96; a zero size divides to infinity and so ends at the
    // cap of 3.
    const float sx = kTextureSize / static_cast<float>(boundsWidth);
    const float sy = kTextureSize / static_cast<float>(boundsHeight);
    float s = std::min(sx, sy);
    // Scales below 1 keep their fraction so the whole layer fits; larger ones are capped at 3 and
    // cut to a whole number, so 1500 wide (1.365) draws at 1.
    if (s >= 1.0f)
        s = std::trunc(std::min(3.0f, s));
    if (mode == 2 && s > 1.0f)
        s = 1.0f;
    return s;
}

LayerTexture* LayerTextures::texture(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pool.size())
        return nullptr;
    LayerTexture* t = pool[index].get();
    // Null slots and textures that report invalid both read as no texture.
    return t && t->isValid() ? t : nullptr;
}

bool LayerTextures::render(int index) {
    if (!doc.validIndex(index))
        return false;
    // Slots are indexed at full width, so every layer has a texture of its own however many
    // layers there are.
    if (pool.size() <= static_cast<std::size_t>(index))
        pool.resize(index + 1);
    if (!pool[index] || !pool[index]->isValid())
        pool[index] = maker.create();
    // The layer keeps its previous offScreenScale here, because the scale is only set once a
    // texture exists.
    if (!pool[index]) {
        doc.log(3, "renderTexture", "no texture for layer " + std::to_string(index));
        if (onMemoryWarning)
            onMemoryWarning();
        return false;
    }
    PESData& layer = doc.layers[index];
    const int32_t bw = std::max(layer.boundsWidth, 0);
    const int32_t bh = std::max(layer.boundsHeight, 0);
    const int mode = displayMode ? displayMode() : 0;
    layer.offScreenScale = offScreenScaleFor(bw, bh, mode);
    {
        std::ostringstream s;
        s << layer.offScreenScale;
        doc.log(1, "offScreenScale", s.str());
    }
    // The stamp is set before the maker draws, so a picture made later from this texture can tell
    // whether it reflects this request.
    pool[index]->drawStamp = ++lastDrawStamp;
    maker.draw(layer, *pool[index], mode);
    return true;
}

void LayerTextures::renderAll() {
    for (int i = 0; i < doc.layerCount(); ++i)
        render(i);
}
