// The open design: its layers, the layer list's rows (one per layer), the selected layer, the
// undo history and the clipboard. A pure model: it draws nothing and knows no window. Every change
// is announced through `changes` (see DocumentChange.h); the layer textures (render/) and the
// views subscribe.
//
// Layers and rows correspond one to one through every operation.
// Units: design coordinates in 0.1 mm. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/DocumentChange.h"
#include "design/History.h"
#include "design/PESData.h"
#include "stitchfont/FontEnv.h"

// What the layer list shows of a layer besides its picture and stitch count: the label it was
// added with, and the swatch colour once a thread colour was given (grey until then).
struct LayerRow {
    std::string label;
    std::optional<Rgba> swatch;
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // ---- Layer list operations. Each keeps layers and rows in step and announces itself.
    // Appends a copy with a row labelled `label`, selects it.
    void appendLayer(const PESData& layer, const std::string& label);
    // Inserts a copy at index (0..layers.size()) with its row and selects it. Other indexes
    // change nothing.
    void insertLayer(int index, const PESData& layer, const std::string& label);
    // Removes layer index and its row; the layer that takes its place (or the new last one) is
    // selected. Sets statusDirty in every case; an index outside the list changes nothing else.
    void removeLayer(int index);
    // Exchanges two neighbouring layers (and their rows) and leaves j selected.
    void swapLayers(int i, int j);
    // Removes every layer and row (a new design, a project being loaded).
    void removeAllLayers();

    // ---- Selection.
    int selectedIndex() const { return selected; }
    // Selects a layer, as a click on its row would (the panels follow); other indexes are
    // ignored.
    void select(int index);
    // No layer is selected any more (a click on empty canvas).
    void deselect();
    int layerCount() const { return static_cast<int>(layers.size()); }
    bool validIndex(int index) const { return index >= 0 && index < layerCount(); }
    // The selected layer, null when none is selected.
    PESData* selectedLayer() { return validIndex(selected) ? &layers[selected] : nullptr; }
    const PESData* selectedLayer() const {
        return validIndex(selected) ? &layers[selected] : nullptr;
    }

    // ---- Announcements of edits made to layers in place.
    // The stitches or properties of layer index changed: its texture and row follow.
    void layerChanged(int index);
    // Only the position of layer index changed.
    void layerMoved(int index);

    // The history changed (a command done, undone or redone, or the history emptied).
    void edited() const { announce(DocumentChange::Kind::Edited); }

    // ---- Clipboard.
    // Copies layer index to the clipboard; an index outside the list does nothing.
    void copyToClipboard(int index);

    // Commands' "restore": layer index becomes the copy with the old properties, is selected and
    // announced as changed.
    void restoreLayer(int index, const PESData& copy, const LayerProperties& properties);

    // The swatch of a row: threadColor(colorIndex + 1).
    void setSwatchFromColor(int index, int32_t colorIndex);

    void log(int level, const std::string& module, const std::string& text) const {
        if (logSink)
            logSink(level, module, text);
    }
    // The caption of a localisation key (the key itself unless the editor gives translations).
    std::string localized(const std::string& key) const { return localize ? localize(key) : key; }

    std::vector<PESData> layers;  // index 0 is drawn first
    std::vector<LayerRow> rows;   // one per layer
    DocumentSignal changes;
    // Set by every change of the design; the status line clears it after refreshing.
    bool statusDirty = false;
    History history;
    PESData clipboardLayer;
    bool clipboardFull = false;
    // Where text layers find their stitch fonts.
    FontEnv fontEnv;
    // Set by the editor: translations and the application log. Empty in tests and tools.
    std::function<std::string(const std::string&)> localize;
    std::function<void(int level, const std::string& module, const std::string& text)> logSink;

private:
    void announce(DocumentChange::Kind kind, int index = -1, int other = -1) const {
        changes.emit({kind, index, other});
    }
    int selected = -1;
};
