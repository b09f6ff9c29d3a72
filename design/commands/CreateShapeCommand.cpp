/*
 * Redo appends a copy of the stored shape, coloured and swatched from its colour index; undo
 * removes the last layer, which must still be the one redo added.
 */
#include "design/commands/CreateShapeCommand.h"
#include "design/layers/LayerKind.h"

CreateShapeCommand::CreateShapeCommand(Document& document, const PESData& layer)
    : Command(document, "Create Shape"), shape(layer) {
    redo = [this] {
        PESData layer = shape;
        const int sel = doc.selectedIndex();
        // When the selected layer's kind takes text, the shape is shifted by that layer's centre
        // and its bounds recomputed; with no valid selection it stays where it was built.
        if (doc.validIndex(sel) && layerKindOf(doc.layers[sel]).takesText()) {
            layer.translate(doc.layers[sel].centerX, doc.layers[sel].centerY);
            layer.computeBounds();
        }
        layer.setColor(layer.properties.colorIndex);
        doc.appendLayer(layer, layer.properties.text);
        doc.setSwatchFromColor(doc.layerCount() - 1, layer.properties.colorIndex);
    };
    undo = [this] {
        doc.removeLayer(doc.layerCount() - 1);
    };
}
