/*
 * Applies baseline, radius, angle and rotation to a layer through effects::rebuildPESLayer; undo
 * restores the layer copy and properties captured at construction.
 */
#include "design/commands/PESEffectCommand.h"

#include "design/TextEffect.h"

PESEffectCommand::PESEffectCommand(Document& document, int index, int32_t baselineIndex,
                                   float radiusValue, float angleValue, float rotateValue)
    : Command(document, "Base Line"), index(index) {
    if (doc.validIndex(index)) {
        copy = doc.layers[index];
        oldProperties = copy.properties;
    }
    // New properties start from the old ones, so only the four effect values change.
    newProperties = oldProperties;
    newProperties.baselineIndex = baselineIndex;
    newProperties.radiusValue = radiusValue;
    newProperties.angleValue = angleValue;
    newProperties.rotateValue = rotateValue;
    redo = [this] {
        if (!doc.validIndex(this->index))
            return;
        // The rebuild is given the old baseline index and the centre captured at construction, not
        // the layer's current ones.
        effects::rebuildPESLayer(doc.layers[this->index], newProperties,
                                 oldProperties.baselineIndex, copy.centerX, copy.centerY);
        doc.select(this->index);
        doc.layerChanged(this->index);
        doc.statusDirty = true;
    };
    undo = [this] { doc.restoreLayer(this->index, copy, oldProperties); };
}
