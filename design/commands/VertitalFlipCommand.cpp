/*
 * Mirrors a layer with mirrorX and reselects it; mirroring twice gives the layer back, so undo
 * runs the same callable.
 */
#include "design/commands/VertitalFlipCommand.h"

VertitalFlipCommand::VertitalFlipCommand(Document& document, int index)
    : Command(document, "Vertical Flip"), index(index) {
    redo = [this] {
        if (!doc.validIndex(this->index))
            return;
        doc.layers[this->index].mirrorX();
        doc.select(this->index);
        doc.layerChanged(this->index);
        doc.statusDirty = true;
    };
    undo = redo;
}
