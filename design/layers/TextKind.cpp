#include "design/layers/TextKind.h"

#include "design/Document.h"
#include "design/commands/TextEffectCommand.h"

void TextKind::rebuild(Document& doc, int index) const {
    if (!doc.validIndex(index))
        return;
    const LayerProperties p = doc.layers[index].properties;
    // The effect command's redo composes the text with the layer's own properties; it is run
    // directly, not through the history.
    TextEffectCommand text(doc, index, "Text Effect", p, p.extraLetterSpace, p.extraSpace);
    text.redo();
}
