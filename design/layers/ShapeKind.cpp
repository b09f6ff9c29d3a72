#include "design/layers/ShapeKind.h"

#include <cstdio>

#include "design/Document.h"
#include "design/commands/EditShapeCommand.h"

void ShapeKind::writeProjectKeys(const LayerProperties& p, std::string& out) const {
    char line[64];
    std::snprintf(line, sizeof line, "shapeIndex=%i\n", p.shapeIndex);
    out += line;
    // One decimal, as the panel's boxes show them (the C locale's point).
    std::snprintf(line, sizeof line, "width=%.1f\nheight=%.1f\n", p.width, p.height);
    out += line;
    std::snprintf(line, sizeof line, "lineWidth=%.1f\ndensity=%.1f\n", p.lineWidth, p.density);
    out += line;
}

void ShapeKind::rebuild(Document& doc, int index) const {
    if (!doc.validIndex(index))
        return;
    // A copy: the layer, its properties included, is made anew from them.
    const LayerProperties p = doc.layers[index].properties;
    EditShapeCommand::rebuild(doc, index, p);
}
