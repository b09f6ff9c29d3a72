// The sew preview's picture on SDL's dummy driver: incremental drawing, checkpoints for going
// back, the frame budget, a new view starting again, jumps shown or not.

#include "render/SewPreviewDrawing.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "formats/ThreadPalette.h"
#include "gui/Globals.h"

namespace {

// `runs` colour runs of zigzag stitches inside +-600 (0.1 mm), a jump starting each run.
std::vector<StitchBlock> zigzags(int records, int runs) {
    std::vector<StitchBlock> blocks;
    for (int r = 0; r < runs; ++r) {
        StitchBlock b;
        b.colorIndex = uint8_t(1 + r * 7 % 64);
        b.color = threadColor(b.colorIndex);
        for (int i = 0; i < records / runs; ++i) {
            Stitch s;
            s.x = -600 + (i * 13 + r * 150) % 1200;
            s.y = -600 + (i / 90 * 7 + r * 40) % 1200 + (i % 2) * 30;
            if (i == 0) {
                s.type = pec::kJump;
                s.longForm = 1;
            }
            b.stitches.push_back(s);
        }
        blocks.push_back(b);
    }
    return blocks;
}

class SewDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, 400, 300, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        GUI_renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        ASSERT_NE(GUI_renderer, nullptr) << SDL_GetError();
        view.zoom = 0.2f;
        view.viewportW = view.windowW = 400;
        view.viewportH = view.windowH = 300;
    }
    void TearDown() override {
        stitchrender::releaseStitchResources();
        if (GUI_renderer)
            SDL_DestroyRenderer(GUI_renderer);
        GUI_renderer = nullptr;
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }

    std::vector<Uint32> pixels(SDL_Texture* t) {
        std::vector<Uint32> out(400 * 300);
        SDL_SetRenderTarget(GUI_renderer, t);
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 400 * 4);
        SDL_SetRenderTarget(GUI_renderer, nullptr);
        return out;
    }
    // The picture of a fresh drawing made straight to position p.
    std::vector<Uint32> freshPicture(const SewPlayback& play, std::size_t p, bool jumps = false) {
        SewPreviewDrawing fresh(play);
        fresh.advance(p, view, 0, jumps, 0);
        return pixels(fresh.texture());
    }

    SDL_Window* window = nullptr;
    CanvasView view;
};

TEST_F(SewDrawing, DrawsOnlyTheRecordsSinceTheLastFrame) {
    const SewPlayback play(zigzags(3000, 3), 0, 0, SewingCheckOptions());
    SewPreviewDrawing drawing(play);
    EXPECT_EQ(drawing.advance(100, view, 0, false, 0), 100u);
    EXPECT_EQ(drawing.recordsDrawnLastAdvance(), 100u);
    EXPECT_EQ(drawing.advance(130, view, 0, false, 0), 130u);
    EXPECT_EQ(drawing.recordsDrawnLastAdvance(), 30u);
    EXPECT_EQ(drawing.advance(130, view, 0, false, 0), 130u);
    EXPECT_EQ(drawing.recordsDrawnLastAdvance(), 0u);
    // Past the end is the end.
    EXPECT_EQ(drawing.advance(99999, view, 0, false, 0), 3000u);
    // Something was drawn, and it is what a drawing made in one go shows.
    const std::vector<Uint32> picture = pixels(drawing.texture());
    EXPECT_TRUE(std::any_of(picture.begin(), picture.end(), [](Uint32 p) { return p >> 24; }));
    EXPECT_EQ(picture, freshPicture(play, 3000));
}

TEST_F(SewDrawing, GoingBackStartsFromTheNearestCheckpoint) {
    const SewPlayback play(zigzags(9000, 3), 0, 0, SewingCheckOptions());
    SewPreviewDrawing drawing(play, 4);
    const std::size_t k = drawing.spacing();
    ASSERT_GE(k, 2000u);
    drawing.advance(9000, view, 0, false, 0);
    EXPECT_EQ(drawing.checkpointCount(), 9000 / k);
    struct Step {
        std::size_t to;
        std::size_t drawn;  // records drawn to get there
    };
    const std::vector<Step> steps = {
        {k + 10, 10},    // back: from the checkpoint just before
        {k - 5, k - 5},  // back before the first checkpoint: from the empty picture
        {2 * k + 3, 3},  // forward past checkpoints: from the last one on the way
        {2 * k + 3, 0},  // nothing new
        {0, 0},          // back to the start
    };
    for (const Step& s : steps) {
        EXPECT_EQ(drawing.advance(s.to, view, 0, false, 0), s.to);
        EXPECT_EQ(drawing.recordsDrawnLastAdvance(), s.drawn) << "to " << s.to;
        EXPECT_EQ(pixels(drawing.texture()), freshPicture(play, s.to)) << "to " << s.to;
    }
}

TEST_F(SewDrawing, AFrameStopsAtItsBudgetAndTheNextFramesCatchUp) {
    const SewPlayback play(zigzags(6000, 2), 0, 0, SewingCheckOptions());
    SewPreviewDrawing drawing(play);
    // A budget no frame can keep: each advance draws one slice of records and stops.
    const std::size_t first = drawing.advance(6000, view, 0, false, 1e-6);
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, 6000u);
    int frames = 1;
    while (drawing.advance(6000, view, 0, false, 1e-6) < 6000 && frames < 1000)
        ++frames;
    EXPECT_GT(frames, 1);
    EXPECT_EQ(drawing.drawnPosition(), 6000u);
    EXPECT_EQ(pixels(drawing.texture()), freshPicture(play, 6000));
}

TEST_F(SewDrawing, ANewViewOrSettingStartsThePictureAgain) {
    const SewPlayback play(zigzags(3000, 3), 0, 0, SewingCheckOptions());
    SewPreviewDrawing drawing(play);
    drawing.advance(2500, view, 0, false, 0);
    CanvasView zoomed = view;
    zoomed.zoom = 0.3f;
    drawing.advance(2500, zoomed, 0, false, 0);
    EXPECT_EQ(drawing.recordsDrawnLastAdvance(), 2500u);
    drawing.advance(2500, zoomed, 2, false, 0);  // lines instead of sprites
    EXPECT_EQ(drawing.recordsDrawnLastAdvance(), 2500u);
    drawing.advance(2500, zoomed, 2, true, 0);  // jumps shown
    EXPECT_EQ(drawing.recordsDrawnLastAdvance(), 2500u);
}

TEST_F(SewDrawing, JumpsAreDashedLinesOnlyWhileShown) {
    // One stitch far left, a jump far right, one stitch there: between them only the jump.
    StitchBlock b;
    b.colorIndex = 5;
    b.color = threadColor(5);
    auto add = [&b](int x, int y, uint8_t type) {
        Stitch s;
        s.x = x;
        s.y = y;
        s.type = type;
        s.longForm = type != pec::kNormal;
        b.stitches.push_back(s);
    };
    add(-800, 0, pec::kNormal);
    add(-780, 0, pec::kNormal);
    add(800, 0, pec::kJump);
    add(820, 0, pec::kNormal);
    const SewPlayback play({b}, -800, 0, SewingCheckOptions());
    auto alongTheJump = [&](const std::vector<Uint32>& picture) {
        int painted = 0;
        for (int x = 100; x < 300; ++x)  // design x -500..500 on the row of y 0
            painted += (picture[std::size_t(150 * 400 + x)] >> 24) != 0;
        return painted;
    };
    const int shown = alongTheJump(freshPicture(play, 4, true));
    EXPECT_GT(shown, 60);   // dashes: about half of the run
    EXPECT_LT(shown, 180);  // and gaps
    EXPECT_EQ(alongTheJump(freshPicture(play, 4, false)), 0);
    EXPECT_EQ(alongTheJump(freshPicture(play, 2, true)), 0);  // not yet jumped
}

}  // namespace
