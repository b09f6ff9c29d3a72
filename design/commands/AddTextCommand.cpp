/*
 * Adds a text layer, or a copy of one, as an undoable command. Redo decides each time it runs
 * whether to build a new text layer or append a copy of the layer at index moved by 25 in x and y.
 * Undo removes the last layer only when redo appended one.
 */
#include "design/commands/AddTextCommand.h"
#include "design/layers/LayerKind.h"

#include "design/TextLayer.h"

AddTextCommand::AddTextCommand(Document& document, int index)
    : Command(document, "Add Text"), index(index) {
    redo = [this] {
        added = false;
        const int cells = doc.layerCount();
        const int i = this->index;
        // The index counts as a duplicate when there are layers, something is selected and the
        // index is not -1. It also needs to be either past the list, where nothing is copied, or a
        // layer that takes text.
        const bool duplicate =
            cells > 0 && doc.selectedIndex() != -1 && i != -1 &&
            (i >= cells || (doc.validIndex(i) && layerKindOf(doc.layers[i]).takesText()));
        if (!duplicate) {
            PESData layer;
            createTextLayer(layer, doc.localized("Text"), 0, 0, 0, 0, doc.fontEnv);
            layer.computeBounds();
            // A layer the fonts could not fill has no bounds to frame.
            if (layer.stitchCount > 0)
                layer.buildFramePoints();
            doc.appendLayer(layer, layer.properties.text);
            doc.setSwatchFromColor(doc.layerCount() - 1, layer.properties.colorIndex);
            added = true;
        } else if (i < cells && doc.validIndex(i)) {
            PESData copy = doc.layers[i];
            copy.translate(25, 25);
            copy.computeBounds();
            doc.appendLayer(copy, copy.properties.text);
            added = true;
        }
        doc.select(doc.layerCount() - 1);
    };
    undo = [this] {
        // Nothing was added for an index past the list, so nothing is taken away.
        if (added)
            doc.removeLayer(doc.layerCount() - 1);
    };
}
