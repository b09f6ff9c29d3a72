/*
 * Rebuilds a shape layer from new properties; undo restores the layer copy and properties captured
 * at construction.
 */
#include "design/commands/EditShapeCommand.h"

#include "design/ShapeLayer.h"

EditShapeCommand::EditShapeCommand(Document& document, int index, const LayerProperties& properties)
    : Command(document, "Edit Shape"), index(index), newProperties(properties) {
    // With an index that is invalid at construction, copy and oldProperties keep their initial
    // values.
    if (doc.validIndex(index)) {
        copy = doc.layers[index];
        oldProperties = copy.properties;
    }
    redo = [this] { EditShapeCommand::rebuild(doc, this->index, newProperties); };
    undo = [this] { doc.restoreLayer(this->index, copy, oldProperties); };
}

// Static so that ShapeKind::rebuild can rebuild a layer from its own properties after a project is
// read, outside the history.
void EditShapeCommand::rebuild(Document& document, int index, const LayerProperties& properties) {
    if (!document.validIndex(index))
        return;
    FormatLog log;
    // Rebuild messages are gathered in a local log, then forwarded to the document in order.
    shapes::rebuildShapeLayer(document.layers[index], properties, &log);
    for (const auto& l : log.lines)
        document.log(l.level, l.module, l.text);
    document.select(index);
    document.layerChanged(index);
    document.statusDirty = true;
}
