// The rasteriser's layer textures on SDL's dummy video driver with the software renderer: where
// a layer's pixels land compared with the sprite renderer, the display modes, the byte order, the
// renders off the main loop (applied, or dropped when stale) and the zoom detail's decisions.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "design/Document.h"
#include "design/DocumentTestLayers.h"
#include "gui/Globals.h"
#include "render/DocumentDraw.h"
#include "render/LayerTextures.h"
#include "render/RasterTextureMaker.h"
#include "render/StitchRenderer.h"

namespace {

using testlayers::block;
using testlayers::stitch;

// The straight-alpha pixels of the top-left w x h of a texture, R, G, B, A each.
struct Picture {
    int w = 0, h = 0;
    std::vector<SDL_Color> px;
    const SDL_Color& at(int x, int y) const { return px[std::size_t(y) * std::size_t(w) + x]; }
    // Alpha-weighted centre and total alpha.
    double sumAlpha() const {
        double s = 0;
        for (const SDL_Color& c : px)
            s += c.a;
        return s;
    }
    double centreX() const {
        double s = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s += (x + 0.5) * at(x, y).a;
        return s / sumAlpha();
    }
    double centreY() const {
        double s = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s += (y + 0.5) * at(x, y).a;
        return s / sumAlpha();
    }
    // The smallest rectangle of pixels at least half opaque.
    SDL_Rect opaqueBox() const {
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y).a >= 128)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                    y1 = std::max(y1, y);
        return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

class RasterMaker : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        GUI_renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        ASSERT_NE(GUI_renderer, nullptr) << SDL_GetError();
        maker = std::make_unique<RasterTextureMaker>();
    }
    void TearDown() override {
        textures.reset();
        doc.reset();
        maker.reset();
        stitchrender::releaseStitchResources();
        if (GUI_renderer)
            SDL_DestroyRenderer(GUI_renderer);
        GUI_renderer = nullptr;
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // A document with the layer, its textures made by `m`; returns the layer's texture.
    LayerTexture* show(const PESData& l, LayerTextureMaker& m, int displayMode) {
        textures.reset();
        doc = std::make_unique<Document>();
        textures = std::make_unique<LayerTextures>(*doc, m);
        textures->displayMode = [displayMode] { return displayMode; };
        doc->appendLayer(l, "l");
        return textures->texture(0);
    }

    // Copies the texture's corner unblended into a target and reads it back.
    static Picture read(SDL_Texture* t, int w, int h) {
        Picture p;
        p.w = w;
        p.h = h;
        SDL_Texture* target = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(t, &mode);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(GUI_renderer, target);
        const SDL_Rect r = {0, 0, w, h};
        SDL_RenderCopy(GUI_renderer, t, &r, &r);
        std::vector<Uint32> raw(std::size_t(w) * std::size_t(h));
        SDL_RenderReadPixels(GUI_renderer, &r, SDL_PIXELFORMAT_ARGB8888, raw.data(), w * 4);
        SDL_SetRenderTarget(GUI_renderer, nullptr);
        SDL_SetTextureBlendMode(t, mode);
        SDL_DestroyTexture(target);
        for (Uint32 v : raw)
            p.px.push_back(SDL_Color{Uint8(v >> 16), Uint8(v >> 8), Uint8(v), Uint8(v >> 24)});
        return p;
    }

    // The picture of layer 0 (its (bounds + 5) x offScreenScale corner).
    Picture layerPicture(LayerTexture* t) {
        const PESData& l = doc->layers[0];
        return read(sdlTextureOf(t), int((l.boundsWidth + 5) * l.offScreenScale),
                    int((l.boundsHeight + 5) * l.offScreenScale));
    }

    // A 100 x 50 layer: a satin zigzag of red thread.
    static PESData satin() {
        PESData l;
        std::vector<Stitch> s;
        for (int i = 0; i <= 20; ++i)
            s.push_back(stitch(i * 5, i % 2 ? 50 : 0));
        l.blocks.push_back(block(5, s));
        l.blocks[0].color = Rgba{255, 0, 0, 255};
        l.computeBounds();
        l.properties.type = kLayerPES;
        return l;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<RasterTextureMaker> maker;
    std::unique_ptr<Document> doc;
    std::unique_ptr<LayerTextures> textures;
};

// The sprite renderer places each thread sprite at whole texture units (0.1 mm) before scaling,
// so a thread may lie up to one unit (offScreenScale pixels) from its true place; the
// rasteriser draws it there exactly. The opaque extents therefore agree within offScreenScale
// + 1 pixels. The weighted centres within two units: the sprites' rotation about a truncated
// centre and their uneven rim (the light map's too) weigh the picture towards its lower side by
// about 1.6 units on a satin zigzag.
TEST_F(RasterMaker, PixelsLandWhereTheSpriteRendererPutThem) {
    RenderTextureMaker sprites;
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        const Picture old = layerPicture(show(satin(), sprites, mode));
        const Picture now = layerPicture(show(satin(), *maker, mode));
        const double tol = doc->layers[0].offScreenScale + 1.0;
        ASSERT_GT(old.sumAlpha(), 0);
        ASSERT_GT(now.sumAlpha(), 0);
        EXPECT_NEAR(now.centreX(), old.centreX(), 2 * doc->layers[0].offScreenScale);
        EXPECT_NEAR(now.centreY(), old.centreY(), 2 * doc->layers[0].offScreenScale);
        const SDL_Rect a = old.opaqueBox(), b = now.opaqueBox();
        EXPECT_NEAR(b.x, a.x, tol);
        EXPECT_NEAR(b.y, a.y, tol);
        EXPECT_NEAR(b.x + b.w, a.x + a.w, tol);
        EXPECT_NEAR(b.y + b.h, a.y + a.h, tol);
    }
}

TEST_F(RasterMaker, DisplayModesPickTheLooksAndKeepTheColours) {
    EXPECT_EQ(RasterTextureMaker::lookFor(0), raster::Look::Normal);
    EXPECT_EQ(RasterTextureMaker::lookFor(1), raster::Look::ThreeD);
    EXPECT_EQ(RasterTextureMaker::lookFor(2), raster::Look::Lines);
    std::vector<Picture> looks;
    for (int mode : {0, 1, 2})
        looks.push_back(layerPicture(show(satin(), *maker, mode)));
    // Scale 3 in modes 0 and 1, 1 in mode 2 (the underlay); a red thread stays red (the bytes
    // are swapped into the texture's order, and back by SDL).
    EXPECT_EQ(looks[0].w, looks[1].w);
    EXPECT_EQ(looks[2].w, 105);
    for (const Picture& p : looks) {
        double red = 0, blue = 0;
        for (const SDL_Color& c : p.px)
            red += c.r * c.a, blue += c.b * c.a;
        EXPECT_GT(red, 3 * blue + 1) << &p - &looks[0];  // the 3D highlight is whitish
        printf("\n");
    }
    // The 3D look lights about the same coverage differently (its rim is less soft).
    EXPECT_NEAR(looks[1].sumAlpha(), looks[0].sumAlpha(), 0.2 * looks[0].sumAlpha());
    double diff = 0;
    for (std::size_t i = 0; i < looks[0].px.size(); ++i)
        diff += std::abs(looks[0].px[i].r - looks[1].px[i].r) +
                std::abs(looks[0].px[i].g - looks[1].px[i].g);
    EXPECT_GT(diff / double(looks[0].px.size()), 2.0);
    // The underlay is thin lines: far less covered per pixel of the picture.
    EXPECT_LT(looks[2].sumAlpha() / looks[2].px.size(),
              0.6 * looks[0].sumAlpha() / looks[0].px.size());
}

TEST_F(RasterMaker, PlacementFollowsTheSpriteRenderersOrigin) {
    PESData l = satin();
    for (auto& s : l.blocks[0].stitches)
        s.x -= 333, s.y += 71;  // bounds away from zero: the origin is round(2.5 - min)
    l.computeBounds();
    l.offScreenScale = 3;
    const RasterJob job = RasterTextureMaker::jobFor(l, 0);
    EXPECT_EQ(job.view.originX, -std::round(2.5 + 333));
    EXPECT_EQ(job.view.originY, -std::round(2.5 - 71));
    EXPECT_EQ(job.width, 105 * 3 + 2);
    EXPECT_EQ(job.height, 55 * 3 + 2);
    EXPECT_EQ(job.blocks[0].color.b, 255);  // red, in the texture's B, G, R, A order
    EXPECT_EQ(job.blocks[0].color.r, 0);
    l.boundsWidth = 4000;
    l.offScreenScale = 0.5f;
    EXPECT_EQ(RasterTextureMaker::jobFor(l, 0).width, 2005);  // 4005 * 0.5, up, + 2
    l.offScreenScale = 1.0f;
    EXPECT_EQ(RasterTextureMaker::jobFor(l, 0).width, 2048);  // never past the texture
}

TEST_F(RasterMaker, OffLoopRenderIsAppliedWhenCollected) {
    maker->asyncFromStitches = 0;
    LayerTexture* t = show(satin(), *maker, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(maker->uploads, 0);  // nothing until the main loop collects
    maker->worker().waitIdle();
    EXPECT_EQ(maker->uploads, 0);
    maker->collectFinished();
    EXPECT_EQ(maker->uploads, 1);
    EXPECT_EQ(static_cast<RasterTexture*>(t)->shown, static_cast<RasterTexture*>(t)->stamp);
    const Picture p = layerPicture(t);
    EXPECT_GT(p.sumAlpha(), 0);
}

TEST_F(RasterMaker, StaleOffLoopRenderIsDropped) {
    maker->asyncFromStitches = 0;
    LayerTexture* t = show(satin(), *maker, 0);
    maker->worker().waitIdle();  // the red picture is ready but not collected
    // The layer changes again (now blue) and is drawn at once.
    maker->asyncFromStitches = 1000000;
    PESData blue = satin();
    blue.blocks[0].color = Rgba{0, 0, 255, 255};
    doc->layers[0] = blue;
    doc->layerChanged(0);
    ASSERT_EQ(maker->uploads, 1);
    maker->collectFinished();
    EXPECT_EQ(maker->uploads, 1);
    EXPECT_EQ(maker->dropped, 1);
    const Picture p = layerPicture(t);
    double red = 0, bl = 0;
    for (const SDL_Color& c : p.px)
        red += c.r * c.a, bl += c.b * c.a;
    EXPECT_GT(bl, 20 * red + 1);
}

TEST_F(RasterMaker, OffLoopRenderForAGoneTextureIsDropped) {
    maker->asyncFromStitches = 0;
    show(satin(), *maker, 0);
    textures.reset();  // the pool and its textures go
    maker->worker().waitIdle();
    maker->collectFinished();
    EXPECT_EQ(maker->uploads, 0);
    EXPECT_EQ(maker->dropped, 1);
}

TEST(ZoomDetailRule, SoftOnlyBeyondTheTexturesScale) {
    struct Case {
        float zoom, scale;
        bool soft;
    } cases[] = {{1, 3, false}, {3, 3, false},   {3.1f, 3, false},    {3.3f, 3, true},
                 {8, 3, true},  {1, 0.5f, true}, {0.5f, 0.5f, false}, {2, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ZoomDetail::softAt(c.zoom, c.scale), c.soft) << c.zoom << " " << c.scale;
}

TEST_F(RasterMaker, ZoomDetailWaitsForTheZoomToSettleThenDrawsTheScreenScale) {
    PESData l;
    l.blocks.push_back(block(5, {stitch(0, 0), stitch(100, 0)}));
    l.blocks[0].color = Rgba{255, 0, 0, 255};
    l.computeBounds();
    LayerTexture* t = show(l, *maker, 0);
    ASSERT_NE(t, nullptr);
    ZoomDetail& zd = *maker->zoomDetail();
    CanvasView v;
    v.zoom = 8.0f;
    v.viewportW = v.windowW = 800;
    v.viewportH = v.windowH = 600;
    v.panX = -2 * 50 * 8;  // the stitch's middle at the window's centre
    const PESData& layer = doc->layers[0];

    auto frame = [&](Uint32 now) {
        zd.beginFrame(v, now);
        const DetailPicture* p = zd.picture(layer, t, 0);
        zd.endFrame();
        return p;
    };
    EXPECT_EQ(frame(1000), nullptr);  // the zoom just changed
    EXPECT_EQ(frame(1150), nullptr);
    EXPECT_EQ(zd.rendersStarted(), 0);
    EXPECT_EQ(frame(1200), nullptr);  // settled: the render starts
    EXPECT_EQ(zd.rendersStarted(), 1);
    zd.worker().waitIdle();
    const DetailPicture* p = frame(1210);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(zd.rendersStarted(), 1);
    // At the true place: the thread's centre line on row (0 + offsetY) * zoom, its ends at
    // (0 + offsetX) * 8 and (100 + offsetX) * 8; the picture covers the window.
    const int rowY = v.offsetY() * 8, x0 = v.offsetX() * 8;
    EXPECT_LE(p->dst.x, 0);
    EXPECT_GE(p->dst.x + p->dst.w, 800);
    EXPECT_LE(p->dst.y, rowY - 16);
    EXPECT_GE(p->dst.y + p->dst.h, rowY + 16);
    const Picture pic = read(p->texture, p->src.w, p->src.h);
    auto at = [&](int sx, int sy) { return pic.at(sx - p->dst.x, sy - p->dst.y); };
    EXPECT_GT(at(x0 + 400, rowY).a, 250);
    EXPECT_GT(at(x0 + 400, rowY).r, 100);
    EXPECT_EQ(at(x0 + 400, rowY - 20).a, 0);  // 2.5 units off the line: beyond the thread
    EXPECT_EQ(at(x0 - 24, rowY).a, 0);        // beyond the rounded end

    // A new zoom: the texture again, until it settles; then a picture at that zoom.
    v.zoom = 6.0f;
    EXPECT_EQ(frame(1300), nullptr);
    EXPECT_EQ(zd.rendersStarted(), 1);
    EXPECT_EQ(frame(1500), nullptr);
    EXPECT_EQ(zd.rendersStarted(), 2);
    zd.worker().waitIdle();
    ASSERT_NE(frame(1510), nullptr);
    // The layer drawn again (an edit): the picture is stale and a new one is asked for at once,
    // the view having stayed put.
    textures->render(0);
    EXPECT_EQ(frame(1520), nullptr);
    EXPECT_EQ(zd.rendersStarted(), 3);
}

TEST_F(RasterMaker, ZoomDetailLeavesLayersSharpEnoughAlone) {
    LayerTexture* t = show(satin(), *maker, 0);
    ZoomDetail& zd = *maker->zoomDetail();
    CanvasView v;
    v.zoom = 2.0f;  // below the texture's scale 3
    v.viewportW = v.windowW = 800;
    v.viewportH = v.windowH = 600;
    for (Uint32 now : {0u, 500u, 1000u}) {
        zd.beginFrame(v, now);
        EXPECT_EQ(zd.picture(doc->layers[0], t, 0), nullptr);
        zd.endFrame();
    }
    EXPECT_EQ(zd.rendersStarted(), 0);
    EXPECT_EQ(zd.pictureCount(), 0);
}

}  // namespace
