// The layer textures follow the document: one texture per layer, moved along with inserts,
// removals and swaps, spares reused, drawn again only when a layer's stitches change.

#include <gtest/gtest.h>

#include <set>

#include "design/Document.h"
#include "design/DocumentTestLayers.h"
#include "render/LayerTextures.h"

namespace {

// A texture that is only a number, so tests can follow it from slot to slot.
class CountedTexture : public LayerTexture {
public:
    explicit CountedTexture(int id) : id(id) {}
    bool isValid() const override { return true; }
    int id;
    int draws = 0;
};

class CountingMaker : public LayerTextureMaker {
public:
    // Null while fail is set, as a maker without graphics memory gives; ids start at 1, leaving -1
    // in idOf for an empty slot.
    std::shared_ptr<LayerTexture> create() override {
        if (fail)
            return nullptr;
        return std::make_shared<CountedTexture>(++made);
    }
    // Counts draws per texture and keeps the last display mode, so tests can tell a redraw from a
    // move.
    void draw(const PESData&, LayerTexture& t, int mode) override {
        ++static_cast<CountedTexture&>(t).draws;
        lastMode = mode;
    }
    int made = 0;
    int lastMode = -1;
    bool fail = false;
};

int idOf(const LayerTextures& t, int slot) {
    // A null slot casts to null and reads as -1; at() throws for a slot past the pool's end.
    auto* c = dynamic_cast<CountedTexture*>(t.pool.at(slot).get());
    return c ? c->id : -1;
}
int drawsOf(const LayerTextures& t, int slot) {
    // Assumes the slot holds a texture; a null slot would be dereferenced.
    return static_cast<CountedTexture*>(t.pool.at(slot).get())->draws;
}

struct Fixture {
    Document doc;
    CountingMaker maker;
    // Declared after doc and maker, so textures is built after them and destroyed before them, as
    // its subscribe in the constructor and unsubscribe in the destructor need.
    LayerTextures textures{doc, maker};
};

TEST(LayerTextures, AppendDrawsTheLayerAtItsScale) {
    Fixture f;
    f.doc.appendLayer(testlayers::line(0, 0, 100, 50, 5), "first");
    ASSERT_NE(f.textures.texture(0), nullptr);
    EXPECT_EQ(drawsOf(f.textures, 0), 1);
    // A 100 x 50 layer would fit at 20.48, so the cap of 3 applies; in display mode 2 the cap is
    // 1.
    EXPECT_FLOAT_EQ(f.doc.layers[0].offScreenScale, 3.0f);
    f.textures.displayMode = [] { return 2; };
    f.textures.render(0);
    EXPECT_FLOAT_EQ(f.doc.layers[0].offScreenScale, 1.0f);
    EXPECT_EQ(f.maker.lastMode, 2);
}

TEST(LayerTextures, RemoveKeepsTheTextureAsASpareForTheNextInsert) {
    Fixture f;
    for (int i = 0; i < 3; ++i)
        f.doc.appendLayer(testlayers::line(0, 0, 10 + i, 10, 5), "l");
    const int t0 = idOf(f.textures, 0), t1 = idOf(f.textures, 1), t2 = idOf(f.textures, 2);
    // Removing layer 1 of 3 moves its texture to the tail, giving the pool [t0, t2, t1].
    f.doc.removeLayer(1);
    ASSERT_EQ(f.textures.pool.size(), 3u);
    EXPECT_EQ(idOf(f.textures, 0), t0);
    EXPECT_EQ(idOf(f.textures, 1), t2);
    EXPECT_EQ(idOf(f.textures, 2), t1);  // the spare

    const int made = f.maker.made;
    // With 2 layers before and 3 slots, inserting at 1 takes the spare t1 from the tail, so no
    // texture is made.
    f.doc.insertLayer(1, testlayers::line(0, 0, 11, 10, 5), "back");
    EXPECT_EQ(f.maker.made, made);  // no new texture
    EXPECT_EQ(idOf(f.textures, 1), t1);
    EXPECT_EQ(idOf(f.textures, 2), t2);
}

TEST(LayerTextures, InsertWithoutSpareKeepsEveryLayersOwnTexture) {
    Fixture f;
    for (int i = 0; i < 2; ++i)
        f.doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "l");
    const int t0 = idOf(f.textures, 0), t1 = idOf(f.textures, 1);
    // Without a spare, a null slot is inserted at 0 and render makes a new texture there; the old
    // ones shift to slots 1 and 2.
    f.doc.insertLayer(0, testlayers::line(0, 0, 10, 10, 6), "new");
    ASSERT_EQ(f.textures.pool.size(), 3u);
    EXPECT_EQ(idOf(f.textures, 1), t0);
    EXPECT_EQ(idOf(f.textures, 2), t1);
    std::set<int> ids = {idOf(f.textures, 0), idOf(f.textures, 1), idOf(f.textures, 2)};
    EXPECT_EQ(ids.size(), 3u);
}

TEST(LayerTextures, SwapAndMoveDrawNothingAgainButAChangeDoes) {
    Fixture f;
    f.doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "a");
    f.doc.appendLayer(testlayers::line(0, 0, 20, 20, 6), "b");
    const int ta = idOf(f.textures, 0), tb = idOf(f.textures, 1);
    // The swap exchanges slots only, so each texture keeps its single draw.
    f.doc.swapLayers(0, 1);
    EXPECT_EQ(idOf(f.textures, 0), tb);
    EXPECT_EQ(idOf(f.textures, 1), ta);
    EXPECT_EQ(drawsOf(f.textures, 0), 1);
    EXPECT_EQ(drawsOf(f.textures, 1), 1);
    // A move draws nothing, while a change to the layer's stitches draws again.
    f.doc.layerMoved(0);
    EXPECT_EQ(drawsOf(f.textures, 0), 1);
    f.doc.layerChanged(0);
    EXPECT_EQ(drawsOf(f.textures, 0), 2);
}

TEST(LayerTextures, NoTextureGivesTheMemoryWarning) {
    Fixture f;
    f.maker.fail = true;
    int warnings = 0;
    f.textures.onMemoryWarning = [&warnings] { ++warnings; };
    testlayers::LogRecorder log;
    log.attach(f.doc);
    f.doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "a");
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(f.textures.texture(0), nullptr);
    EXPECT_TRUE(log.logged("renderTexture", "no texture for layer 0"));
    // Failing to get a texture does not remove the layer; only the warning, the log line and the
    // null texture result.
    EXPECT_EQ(f.doc.layerCount(), 1);  // the layer is kept
}

// render grows the pool to any index, so 300 layers get 300 distinct non-null textures.
TEST(LayerTextures, MoreThan256LayersNeverShareATexture) {
    Fixture f;
    for (int i = 0; i < 300; ++i)
        f.doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "l");
    std::set<LayerTexture*> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(f.textures.texture(i));
    EXPECT_EQ(seen.size(), 300u);
    EXPECT_EQ(seen.count(nullptr), 0u);
}

// The constructor's renderAll makes one texture for each layer already in the document.
TEST(LayerTextures, MadeOverAnOpenDesignDrawsEveryLayer) {
    Document doc;
    doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "a");
    doc.appendLayer(testlayers::line(0, 0, 10, 10, 5), "b");
    CountingMaker maker;
    LayerTextures textures(doc, maker);
    EXPECT_EQ(maker.made, 2);
}

TEST(LayerTextures, OffScreenScaleRules) {
    struct Case {
        int w, h, mode;
        float scale;
    } cases[] = {
        {100, 50, 0, 3.0f},  {100, 50, 1, 3.0f},  {100, 50, 2, 1.0f},  {4096, 10, 0, 0.5f},
        {1000, 10, 0, 2.0f}, {1500, 10, 0, 1.0f}, {4096, 10, 2, 0.5f}, {0, 0, 0, 3.0f},
    };
    // Worked cases: 4096 wide gives 0.5, kept because it is below 1; 1000 wide gives 2.048, cut to
    // 2; 0 x 0 divides to infinity, capped at 3; in mode 2, 0.5 is already below the cap of 1.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LayerTextures::offScreenScaleFor(c.w, c.h, c.mode), c.scale)
            << c.w << "x" << c.h << " mode " << c.mode;
}

}  // namespace
