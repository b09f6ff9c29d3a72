/*
 * Sets a layer's thread colour and swatch, keeping the old colour index from construction for
 * undo; an invalid index makes redo and undo do nothing.
 */
#include "design/commands/ColorCommand.h"

ColorCommand::ColorCommand(Document& document, int index, int32_t color)
    : Command(document, "Color"), index(index), newColor(color), oldColor(0) {
    if (doc.validIndex(index))
        oldColor = doc.layers[index].properties.colorIndex;
    redo = [this] { apply(newColor); };
    undo = [this] { apply(oldColor); };
}

void ColorCommand::apply(int32_t c) {
    if (!doc.validIndex(index))
        return;
    doc.layers[index].setColor(c);
    doc.setSwatchFromColor(index, c);
    doc.layerChanged(index);
    doc.select(index);
    doc.statusDirty = true;
}
