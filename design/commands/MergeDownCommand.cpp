/*
 * Merges the layer above index into it and removes the upper layer; undo puts back the two layers
 * copied at construction.
 */
#include "design/commands/MergeDownCommand.h"

MergeDownCommand::MergeDownCommand(Document& document, int index)
    : Command(document, "Merge Down"), index(index) {
    // Snapshots are taken only when both layers exist; otherwise redo does nothing and merged
    // stays false, so undo does nothing either.
    if (index >= 0 && index + 1 < doc.layerCount()) {
        lower = doc.layers[index];
        upper = doc.layers[index + 1];
    }
    redo = [this] {
        const int a = this->index;
        merged = false;
        if (a < 0 || a + 1 >= doc.layerCount())
            return;
        const PESData above = doc.layers[a + 1];
        doc.layers[a].mergeLayer(above);
        doc.layerChanged(a);
        // The merged stitches become the layer's source blocks.
        doc.layers[a].sourceBlocks = doc.layers[a].blocks;
        doc.removeLayer(a + 1);
        doc.select(a);
        merged = true;
    };
    undo = [this] {
        const int a = this->index;
        // Undo acts only after a redo that really merged.
        if (!merged || !doc.validIndex(a))
            return;
        doc.layers[a] = lower;
        doc.insertLayer(a + 1, upper, upper.properties.text);
        doc.select(a + 1);
        doc.select(a);
        doc.layerChanged(a + 1);
        doc.layerChanged(a);
        doc.statusDirty = true;
    };
}
