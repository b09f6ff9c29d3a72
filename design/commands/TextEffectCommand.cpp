/*
 * Recomposes a text layer from panel properties through effects::rebuildTextLayer, with a callback
 * that sets the text in the document's fonts; undo restores the copy captured at construction.
 * TextKind also runs this redo directly, outside the history, to rebuild a text layer after a
 * project is read.
 */
#include "design/commands/TextEffectCommand.h"

#include "design/TextEffect.h"
#include "design/TextLayer.h"

TextEffectCommand::TextEffectCommand(Document& document, int index, const std::string& name,
                                     const LayerProperties& panel, int32_t extraLetterSpace,
                                     int32_t extraSpace)
    : Command(document, name), index(index), newProperties(panel) {
    // Values from the panel are brought into range as for any text layer; the text and the two
    // spacing values are the caller's.
    resetTextLayerProperties(newProperties);
    newProperties.text = panel.text;
    newProperties.extraLetterSpace = extraLetterSpace;
    newProperties.extraSpace = extraSpace;
    // The old state is captured from the document, so undo brings back the layer as it was before
    // this command, not the panel values.
    if (doc.validIndex(index)) {
        copy = doc.layers[index];
        oldProperties = copy.properties;
    }
    redo = [this] {
        // The baseline index the layer had when the command was made is passed along with the new
        // properties.
        TextEffectCommand::rebuild(doc, this->index, newProperties, oldProperties.baselineIndex);
    };
    undo = [this] { doc.restoreLayer(this->index, copy, oldProperties); };
}

void TextEffectCommand::rebuild(Document& document, int index, const LayerProperties& newProperties,
                                int32_t oldBaselineIndex) {
    if (!document.validIndex(index))
        return;
    // The font environment is captured by reference in the callback. The callback reads text,
    // font, size and spacing from the layer it is handed, so it composes from whatever properties
    // rebuildTextLayer has put on that layer.
    const FontEnv& env = document.fontEnv;
    effects::rebuildTextLayer(document.layers[index], newProperties, oldBaselineIndex,
                              [&env](PESData& l) {
                                  const LayerProperties& p = l.properties;
                                  createTextLayer(l, p.text, p.fontIndex, p.fontSizeIndex,
                                                  p.extraLetterSpace, p.extraSpace, env);
                              });
    // As in the other layer edits, the layer is reselected, reported changed and the status marked
    // dirty after the rebuild.
    document.select(index);
    document.layerChanged(index);
    document.statusDirty = true;
}
