// The layer list of the toolbox as a view of the document: one row per layer (its picture, its
// stitch count and its thread colour), following the document's announcements. A click on a row
// selects that layer in the document; the document's selection is shown here.
//
// The list belongs to the view tree (not owned); the document and the textures must outlive this
// view, which unsubscribes when destroyed. Units: pixels of the layer textures and the window.
#pragma once

#include <SDL.h>

#include <functional>

#include "design/DocumentChange.h"

class Document;
class GUI_List;
class LayerTextures;

class LayerListView {
public:
    LayerListView(Document& document, const LayerTextures& textures, GUI_List* list);
    ~LayerListView();
    LayerListView(const LayerListView&) = delete;
    LayerListView& operator=(const LayerListView&) = delete;

    // The list's select callback: a click on row index.
    void rowClicked(int index);

    // Draws the picture of row index into dst (drawable pixels of the current viewport).
    void drawIcon(int index, const SDL_Rect& dst) const;
    // The size of a row's picture in texture pixels; false when the layer has none.
    bool iconSize(int index, int* w, int* h) const;

    // Called after the document's selection changed (or was confirmed), with the index.
    std::function<void(int)> onChosen;

private:
    void follow(const DocumentChange& change);
    void fillRow(int index);
    Document& doc;
    const LayerTextures& textures;
    GUI_List* list;
    int subscription = 0;
    // Set while the list is changed to match the document, whose own select callbacks are not
    // clicks.
    bool mirroring = false;
};
