// What the document announces after each change, and the list of those who listen.
//
// The document is the only source of truth for its layers, their list rows and the selection;
// views (the layer list, the panels, the status line, the canvas) and the layer textures
// subscribe and follow, so no code refreshes anything by hand. Listeners are called in the order
// they subscribed, on the thread that changed the document (the main thread).
#pragma once

#include <functional>
#include <utility>
#include <vector>

struct DocumentChange {
    enum class Kind {
        LayerInserted,  // index: the new layer (appended or inserted)
        LayerRemoved,   // index: where the layer was
        LayersSwapped,  // index and other: the two neighbours that changed places
        LayerChanged,   // index: its stitches or properties changed (textures are drawn again)
        LayerMoved,     // index: only its position changed (nothing to draw again)
        RowChanged,     // index: the row's label or swatch changed
        Selection,      // index: the selected layer, -1 for none (sent even when unchanged)
        Cleared,        // every layer went (a new design, a project being loaded)
        Edited,         // the history changed (a command done, undone or redone)
    };
    Kind kind = Kind::Edited;
    int index = -1;
    int other = -1;
};

class DocumentSignal {
public:
    using Listener = std::function<void(const DocumentChange&)>;

    // Returns an id for unsubscribe. A listener may subscribe or unsubscribe others while it runs;
    // those changes take effect from the next change.
    int subscribe(Listener listener) {
        listeners.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    void unsubscribe(int id) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (it->first == id) {
                listeners.erase(it);
                return;
            }
        }
    }
    void emit(const DocumentChange& change) const {
        // A copy, so that a listener that (un)subscribes does not disturb this round.
        const auto round = listeners;
        for (const auto& l : round)
            l.second(change);
    }
    std::size_t size() const { return listeners.size(); }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int lastId = 0;
};
