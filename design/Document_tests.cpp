// Tests of the document: layers and rows kept one to one through append, insert, remove and swap;
// the selection; and what each operation announces to the views.

#include <gtest/gtest.h>

#include <vector>

#include "design/Document.h"
#include "design/DocumentTestLayers.h"

namespace {

using Kind = DocumentChange::Kind;

// Every announcement of a document, as (kind, index, other).
struct Announcements {
    // Subscribes on construction so that every later announcement is recorded in order; declared
    // after the document in each test, so it is destroyed and unsubscribes first.
    explicit Announcements(Document& d) : doc(d) {
        id = doc.changes.subscribe([this](const DocumentChange& c) { seen.push_back(c); });
    }
    ~Announcements() { doc.changes.unsubscribe(id); }
    Document& doc;
    int id = 0;
    // Just the kinds, for comparing whole sequences; index and other stay in seen.
    std::vector<Kind> kinds() const {
        std::vector<Kind> k;
        for (const auto& c : seen)
            k.push_back(c.kind);
        return k;
    }
    std::vector<DocumentChange> seen;
};

TEST(Document, AppendAddsARowAndSelectsTheNewLayer) {
    Document doc;
    Announcements a(doc);
    doc.appendLayer(testlayers::line(0, 0, 100, 50, 5), "first");
    ASSERT_EQ(doc.layerCount(), 1);
    ASSERT_EQ(doc.rows.size(), 1u);
    EXPECT_EQ(doc.rows[0].label, "first");
    EXPECT_FALSE(doc.rows[0].swatch.has_value());
    EXPECT_EQ(doc.selectedIndex(), 0);
    EXPECT_TRUE(doc.statusDirty);
    // Append sends two announcements: the insertion at index 0, then the selection of it.
    EXPECT_EQ(a.kinds(), (std::vector<Kind>{Kind::LayerInserted, Kind::Selection}));
    EXPECT_EQ(a.seen[0].index, 0);
}

TEST(Document, RemoveSelectsTheLayerThatTookItsPlace) {
    Document doc;
    for (int i = 0; i < 3; ++i)
        doc.appendLayer(testlayers::line(0, 0, 10 + i, 10, 5), "l" + std::to_string(i));
    Announcements a(doc);
    // Reset so the check below proves that removeLayer itself sets the flag.
    doc.statusDirty = false;
    doc.removeLayer(1);
    EXPECT_TRUE(doc.statusDirty);
    ASSERT_EQ(doc.layerCount(), 2);
    EXPECT_EQ(doc.rows[1].label, "l2");
    // The layer built with x1 = 12 ("l2") moved up from index 2 to 1 together with its row.
    EXPECT_EQ(doc.layers[1].maxX, 12);
    // Index 1 is kept, now holding the former third layer.
    EXPECT_EQ(doc.selectedIndex(), 1);
    EXPECT_EQ(a.kinds(), (std::vector<Kind>{Kind::LayerRemoved, Kind::Selection}));

    // The last layer removed: the new last one is selected.
    doc.removeLayer(1);
    EXPECT_EQ(doc.selectedIndex(), 0);
    doc.removeLayer(0);
    // Removing the only layer leaves no selection and no selected layer.
    EXPECT_EQ(doc.selectedIndex(), -1);
    EXPECT_EQ(doc.selectedLayer(), nullptr);

    // An index outside the list only marks the design changed.
    doc.statusDirty = false;
    a.seen.clear();
    doc.removeLayer(5);
    doc.removeLayer(-1);
    // removeLayer marks the status dirty before checking the index, yet announces nothing.
    EXPECT_TRUE(doc.statusDirty);
    EXPECT_TRUE(a.seen.empty());
}

TEST(Document, InsertPutsTheRowInPlace) {
    Document doc;
    doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "a");
    doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "b");
    // Inserts between "a" and "b"; the new layer is selected, not the last appended one.
    doc.insertLayer(1, testlayers::line(0, 0, 20, 10, 6), "new");
    ASSERT_EQ(doc.layerCount(), 3);
    EXPECT_EQ(doc.rows[1].label, "new");
    EXPECT_EQ(doc.rows[2].label, "b");
    EXPECT_EQ(doc.selectedIndex(), 1);
    // Out of range: nothing.
    Announcements a(doc);
    // 7 is past layerCount (2 or 3), and -1 is negative; both are refused.
    doc.insertLayer(7, testlayers::line(0, 0, 1, 1, 5), "x");
    doc.insertLayer(-1, testlayers::line(0, 0, 1, 1, 5), "x");
    EXPECT_EQ(doc.layerCount(), 3);
    EXPECT_TRUE(a.seen.empty());
}

TEST(Document, SwapExchangesLayersAndRowsAndSelectsTheMovedOne) {
    Document doc;
    doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "a");
    doc.appendLayer(testlayers::line(0, 0, 20, 20, 6), "b");
    // Palette index minus 1, so row 1 shows threadColor(6).
    doc.setSwatchFromColor(1, 5);
    Announcements a(doc);
    // swapLayers selects its second argument, here 0, where the moved layer now sits.
    doc.swapLayers(1, 0);
    EXPECT_EQ(doc.layers[0].maxX, 20);
    EXPECT_EQ(doc.layers[1].maxX, 10);
    EXPECT_EQ(doc.rows[0].label, "b");
    EXPECT_EQ(testlayers::swatchOf(doc, 0), threadColor(6));  // the swatch goes with its layer
    EXPECT_EQ(doc.selectedIndex(), 0);
    ASSERT_EQ(a.seen.size(), 2u);
    EXPECT_EQ(a.seen[0].kind, Kind::LayersSwapped);
    EXPECT_EQ(a.seen[0].index, 1);
    EXPECT_EQ(a.seen[0].other, 0);
    // Neither call swaps: 5 is outside the list and 0 is not a neighbour of itself.
    doc.swapLayers(0, 5);  // not a neighbour inside the list
    doc.swapLayers(0, 0);
    EXPECT_EQ(doc.layers[0].maxX, 20);
}

TEST(Document, EditsInPlaceAreAnnouncedOnlyForRealLayers) {
    Document doc;
    doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "a");
    Announcements a(doc);
    doc.layerChanged(0);
    doc.layerMoved(0);
    // Invalid indexes announce nothing, and select(4) is ignored too.
    doc.layerChanged(3);
    doc.layerMoved(-1);
    doc.select(4);
    EXPECT_EQ(a.kinds(), (std::vector<Kind>{Kind::LayerChanged, Kind::LayerMoved}));
}

TEST(Document, ClearEmptiesLayersRowsAndSelection) {
    Document doc;
    doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "a");
    Announcements a(doc);
    doc.removeAllLayers();
    EXPECT_EQ(doc.layerCount(), 0);
    EXPECT_TRUE(doc.rows.empty());
    EXPECT_EQ(doc.selectedIndex(), -1);
    EXPECT_EQ(a.kinds(), (std::vector<Kind>{Kind::Cleared}));
}

TEST(Document, AListenerMayUnsubscribeWhileItIsCalled) {
    Document doc;
    int calls = 0, other = 0;
    int id = 0;
    // id is captured by reference and assigned before any announcement, so the listener removes
    // itself.
    id = doc.changes.subscribe([&](const DocumentChange&) {
        ++calls;
        doc.changes.unsubscribe(id);
    });
    doc.changes.subscribe([&](const DocumentChange&) { ++other; });
    doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "a");
    EXPECT_EQ(calls, 1);
    // emit works on a copy per round, so the second listener still hears both announcements, while
    // the first is gone before the Selection round.
    EXPECT_EQ(other, 2);  // inserted, selection
}

TEST(Document, HistoryChangesAreAnnounced) {
    Document doc;
    doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "a");
    Announcements a(doc);
    // undo on an empty stack returns before announcing Edited.
    doc.history.undo();  // nothing to undo: nothing said
    EXPECT_TRUE(a.seen.empty());
    // clear announces Edited even though both stacks were empty.
    doc.history.clear();
    EXPECT_EQ(a.kinds(), (std::vector<Kind>{Kind::Edited}));
}

TEST(Document, ClipboardCopiesOnlyValidIndexes) {
    Document doc;
    // An empty document has no index 0, so the clipboard stays empty.
    doc.copyToClipboard(0);
    EXPECT_FALSE(doc.clipboardFull);
    doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "a");
    doc.copyToClipboard(0);
    EXPECT_TRUE(doc.clipboardFull);
    EXPECT_EQ(doc.clipboardLayer.maxX, 10);
}

}  // namespace
