// The layer list as a view of the document: rows follow the layers, styled as layer rows, with
// pictures from the layers' own textures; a click selects through the document.

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/LayerListView.h"
#include "base/Log.h"
#include "design/Document.h"
#include "design/DocumentTestLayers.h"
#include "formats/ThreadPalette.h"
#include "gui/Globals.h"
#include "gui/List.h"
#include "render/LayerTextures.h"
#include "render/RenderTexture.h"
#include "render/StitchRenderer.h"

namespace {

TEST(LayerListView, RowsFollowTheLayers) {
    logThreshold = 5;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, 300, 300, SDL_WINDOW_HIDDEN);
    GUI_renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(GUI_renderer, nullptr);
    {
        LayerListView* view = nullptr;
        GUI_List list(
            nullptr, 0, 0, 200, 300, 40,
            [&view](GUI_List*, const char*, int index) { view->rowClicked(index); }, nullptr);
        Document doc;
        RenderTextureMaker maker;
        LayerTextures textures(doc, maker);
        textures.displayMode = [] { return 2; };
        LayerListView listView(doc, textures, &list);
        view = &listView;
        std::vector<int> chosen;
        listView.onChosen = [&chosen](int i) { chosen.push_back(i); };
        for (int i = 0; i < 3; ++i)
            doc.appendLayer(testlayers::line(0, 0, 10 * (i + 1), 10, 5 + i), "layer");
        ASSERT_EQ(list.getCount(), 3);
        EXPECT_EQ(list.selectedIndex, 2);
        EXPECT_EQ(chosen, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(list.getCell(2)->title, "Stitches:      3");
        EXPECT_TRUE(list.getCell(0)->swatch);
        EXPECT_EQ(list.getCell(0)->borderColor.r, 160);
        EXPECT_FLOAT_EQ(doc.layers[0].offScreenScale, 1.0f);  // the display mode reached it
        doc.setSwatchFromColor(1, 19);
        EXPECT_EQ(list.getCell(1)->swatchColor.r, threadColor(20).r);

        // A click on a row selects that layer in the document, and the panels follow once.
        chosen.clear();
        list.selectIndex(0);
        EXPECT_EQ(doc.selectedIndex(), 0);
        EXPECT_EQ(chosen, (std::vector<int>{0}));

        doc.removeLayer(0);
        EXPECT_EQ(list.getCount(), 2);
        EXPECT_EQ(doc.selectedIndex(), 0);
        EXPECT_EQ(list.selectedIndex, 0);
        // The swatch moves with its layer.
        doc.swapLayers(0, 1);
        EXPECT_EQ(list.selectedIndex, 1);
        EXPECT_EQ(list.getCell(1)->swatchColor.r, threadColor(20).r);
        EXPECT_EQ(list.getCell(0)->swatchColor.r, 192);
        int iw = 0, ih = 0;
        EXPECT_TRUE(listView.iconSize(0, &iw, &ih));
        EXPECT_FALSE(listView.iconSize(9, &iw, &ih));
        const SDL_Rect dst = {0, 0, 20, 20};
        listView.drawIcon(0, dst);  // draws from the layer's own texture
        listView.drawIcon(9, dst);  // no such row: nothing
        doc.removeAllLayers();
        EXPECT_EQ(list.getCount(), 0);
    }
    stitchrender::releaseStitchResources();
    SDL_DestroyRenderer(GUI_renderer);
    GUI_renderer = nullptr;
    SDL_DestroyWindow(w);
    SDL_Quit();
}

}  // namespace
