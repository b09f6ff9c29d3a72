/*
 * Implements the layer-list edits of the document. Each structural edit keeps layers and rows in
 * step, sets statusDirty and announces itself through the signal, then usually calls select, which
 * sends a second announcement of kind Selection. An invalid index returns before any change or
 * announcement. The exceptions are that removeLayer marks the status dirty first and insertLayer
 * logs the refusal.
 */
#include "design/Document.h"

#include <algorithm>
#include <cstdlib>

#include "formats/ThreadPalette.h"

using Kind = DocumentChange::Kind;

Document::Document() : history(*this) {}

Document::~Document() {
    // Nobody is told of the emptying of a document that goes, and commands destroyed with it log
    // nowhere: whoever listened may already be gone.
    changes = DocumentSignal();
    logSink = nullptr;
    history.clear();
}

void Document::appendLayer(const PESData& layer, const std::string& label) {
    layers.push_back(layer);
    rows.push_back({label, std::nullopt});
    statusDirty = true;
    // The index is taken after the push, so appending to an empty document gives 0.
    const int index = layerCount() - 1;
    announce(Kind::LayerInserted, index);
    select(index);
}

void Document::insertLayer(int index, const PESData& layer, const std::string& label) {
    // An index equal to layerCount is allowed and appends. A refusal is logged at level 2 and
    // announces nothing.
    if (index < 0 || index > layerCount()) {
        log(2, "insertLayer", "index out of range");
        return;
    }
    layers.insert(layers.begin() + index, layer);
    rows.insert(rows.begin() + index, {label, std::nullopt});
    statusDirty = true;
    announce(Kind::LayerInserted, index);
    select(index);
}

void Document::removeLayer(int index) {
    statusDirty = true;
    if (!validIndex(index))
        return;
    layers.erase(layers.begin() + index);
    rows.erase(rows.begin() + index);
    announce(Kind::LayerRemoved, index);
    // The selection goes to the layer that took the removed one's place, or to the new last one,
    // as the layer list has always done; the panels follow it.
    selected = -1;
    // When the list is now empty, selected stays -1 and no Selection is announced.
    if (!layers.empty())
        select(std::min(index, layerCount() - 1));
}

void Document::swapLayers(int i, int j) {
    // Only direct neighbours pass: (1, 0) swaps, while (0, 5) and (0, 0) do nothing because the
    // difference must be exactly 1.
    if (!validIndex(i) || !validIndex(j) || std::abs(i - j) != 1)
        return;
    std::swap(layers[i], layers[j]);
    std::swap(rows[i], rows[j]);
    statusDirty = true;
    announce(Kind::LayersSwapped, i, j);
    select(j);
}

void Document::removeAllLayers() {
    layers.clear();
    rows.clear();
    // The selection is reset directly rather than through deselect, so Cleared is the only
    // announcement.
    selected = -1;
    statusDirty = true;
    announce(Kind::Cleared);
}

void Document::select(int index) {
    if (!validIndex(index))
        return;
    selected = index;
    announce(Kind::Selection, index);
}

void Document::deselect() {
    selected = -1;
    announce(Kind::Selection, -1);
}

void Document::layerChanged(int index) {
    if (!validIndex(index))
        return;
    statusDirty = true;
    announce(Kind::LayerChanged, index);
}

void Document::layerMoved(int index) {
    if (!validIndex(index))
        return;
    statusDirty = true;
    announce(Kind::LayerMoved, index);
}

void Document::copyToClipboard(int index) {
    if (!validIndex(index))
        return;
    // Replaces any earlier clipboard content; nothing in this document sets clipboardFull back to
    // false.
    clipboardLayer = layers[index];
    clipboardFull = true;
}

void Document::restoreLayer(int index, const PESData& copy, const LayerProperties& properties) {
    if (!validIndex(index))
        return;
    layers[index] = copy;
    layers[index].properties = properties;
    // Selection is announced before LayerChanged.
    select(index);
    layerChanged(index);
}

void Document::setSwatchFromColor(int index, int32_t colorIndex) {
    if (!validIndex(index))
        return;
    // colorIndex is a palette index minus 1, so 5 gives threadColor(6). Only RowChanged is
    // announced, and statusDirty is left as it was.
    rows[index].swatch = threadColor(colorIndex + 1);
    announce(Kind::RowChanged, index);
}
