/*
 * Keeps a GUI list in step with a Document's layers, one row per layer showing its label, stitch
 * count and swatch colour. The constructor makes rows for the layers already present and
 * subscribes to document changes; follow applies each change to the rows, and the destructor
 * unsubscribes. The mirroring flag is held while follow edits the list, so clicks the list reports
 * meanwhile are not sent back to doc.select. iconSize and drawIcon copy each layer's offscreen
 * texture, measured by its bounds times offScreenScale.
 */
#include "app/LayerListView.h"

#include <algorithm>
#include <cstdio>

#include "design/Document.h"
#include "gui/Globals.h"
#include "gui/List.h"
#include "render/LayerTextures.h"
#include "render/RenderTexture.h"

namespace {

void styleRow(GUI_ListCell* cell) {
    // addCell and insertCell may return null, so a missing cell is passed over.
    if (!cell)
        return;
    cell->borderWidth = 1;
    cell->borderColor = {160, 160, 160, 255};
    cell->swatch = true;
}

}  // namespace

LayerListView::LayerListView(Document& document, const LayerTextures& t, GUI_List* l)
    : doc(document), textures(t), list(l) {
    // The lambda captures this, which is why the destructor must unsubscribe.
    subscription = doc.changes.subscribe([this](const DocumentChange& c) { follow(c); });
    for (int i = 0; i < doc.layerCount(); ++i) {
        styleRow(list->addCell(doc.rows[i].label));
        fillRow(i);
    }
}

LayerListView::~LayerListView() {
    doc.changes.unsubscribe(subscription);
}

void LayerListView::rowClicked(int index) {
    // Ignored while mirroring, so a selection that the list echoes does not loop back into the
    // document.
    if (!mirroring)
        doc.select(index);
}

void LayerListView::fillRow(int index) {
    GUI_ListCell* cell = list->getCell(index);
    if (!cell || !doc.validIndex(index))
        return;
    char text[32];
    // The count is padded to six places: 1234 gives "Stitches:   1234".
    std::snprintf(text, sizeof text, "Stitches: %6d", doc.layers[index].stitchCount);
    cell->set_text(text);
    // A layer without a swatch shows opaque grey.
    const Rgba c = doc.rows[index].swatch.value_or(Rgba{192, 192, 192, 255});
    cell->swatchColor = {c.r, c.g, c.b, c.a};
}

void LayerListView::follow(const DocumentChange& change) {
    using Kind = DocumentChange::Kind;
    const int index = change.index;
    mirroring = true;
    switch (change.kind) {
        case Kind::LayerInserted:
            // An index at or past the end appends the row; any other index inserts it in place.
            styleRow(index >= list->getCount() ? list->addCell(doc.rows[index].label)
                                               : list->insertCell(doc.rows[index].label, index));
            fillRow(index);
            break;
        case Kind::LayerRemoved:
            list->removeCell(index);
            break;
        case Kind::LayersSwapped:
            fillRow(index);
            fillRow(change.other);
            break;
        case Kind::LayerChanged:
        case Kind::RowChanged:
            fillRow(index);
            break;
        case Kind::Selection:
            list->showIndex(index);
            // A negative index means nothing is selected, so every row is cleared.
            if (index < 0) {
                for (GUI_ListCell* c : list->cells)
                    c->selected = false;
            }
            break;
        case Kind::Cleared:
            list->removeAllCells();
            break;
        case Kind::LayerMoved:
        case Kind::Edited:
            break;
    }
    mirroring = false;
    // onChosen runs after mirroring is reset, so selections it makes reach the document.
    if (change.kind == Kind::Selection && onChosen)
        onChosen(index);
}

bool LayerListView::iconSize(int index, int* w, int* h) const {
    if (!doc.validIndex(index) || !sdlTextureOf(textures.texture(index)))
        return false;
    const PESData& l = doc.layers[index];
    // Negative bounds count as zero. For example, a width of 200 at scale 0.5 gives 100; a zero
    // size makes the layer have no icon.
    const int iw = static_cast<int>(std::max(l.boundsWidth, 0) * l.offScreenScale);
    const int ih = static_cast<int>(std::max(l.boundsHeight, 0) * l.offScreenScale);
    if (iw <= 0 || ih <= 0)
        return false;
    *w = iw;
    *h = ih;
    return true;
}

void LayerListView::drawIcon(int index, const SDL_Rect& dst) const {
    int w = 0, h = 0;
    if (!GUI_renderer || !iconSize(index, &w, &h))
        return;
    // Only the top-left w × h part of the texture is copied, scaled into dst.
    const SDL_Rect src = {0, 0, w, h};
    SDL_RenderCopy(GUI_renderer, sdlTextureOf(textures.texture(index)), &src, &dst);
}
