// Sew Preview over the real main window, driven with made-up events and a clock of our own:
// play, pause, steps, scrubbing, colour steps, the speeds, the time against the sewing check,
// the editor blocked while it runs and put back by Escape, and a design without stitches.

#include "app/SewPreview.h"

#include <gtest/gtest.h>

#include "app/EditorTestFixture.h"
#include "app/MainMenu.h"
#include "design/Export.h"
#include "design/SewPlayback.h"
#include "formats/ThreadPalette.h"
#include "gui/List.h"
#include "gui/Slider.h"
#include "gui/ToolBar.h"

namespace {

class SewPreviewTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        sewPreviewClock = [this] { return now; };
        sewPreviewFrameBudgetMs = 0;
    }
    void TearDown() override {
        stopSewPreview();
        EditorFixture::TearDown();
        sewPreviewClock = [] { return double(SDL_GetTicks()) / 1000.0; };
        sewPreviewFrameBudgetMs = 10.0;
    }

    // Three shapes in three thread colours: three threads to sew.
    void addThreeColours() {
        for (int colour : {10, 20, 30}) {
            const LayerProperties p = shapes::shapeProperties(2, 3.0f, 3.0f, 0.2f, 0.4f, colour);
            execute(doc(), std::make_shared<CreateShapeCommand>(doc(), shapes::buildShapeLayer(p)));
        }
        refreshControls();
        frame();
    }
    // Time passes, then a frame is drawn.
    void wait(double seconds) {
        now += seconds;
        frame();
    }
    const SewPlayback& play() { return *sewPreviewPlayback(); }

    double now = 100.0;
};

TEST_F(SewPreviewTest, NothingToSewLeavesTheRowDisabledAndCtrlPDoesNothing) {
    EXPECT_FALSE(canStartSewPreview());
    EXPECT_FALSE(menuActionEnabled(MenuAction::SewPreview));
    key(SDLK_p, KMOD_CTRL);
    EXPECT_FALSE(sewPreviewRunning());
    startSewPreview();
    EXPECT_FALSE(sewPreviewRunning());
    EXPECT_EQ(sewPreviewBar(), nullptr);
}

TEST_F(SewPreviewTest, CtrlPStartsPausedAtTheFirstStitchWithTheChecksTime) {
    addThreeColours();
    EXPECT_TRUE(menuActionEnabled(MenuAction::SewPreview));
    key(SDLK_p, KMOD_CTRL);
    ASSERT_TRUE(sewPreviewRunning());
    ASSERT_NE(sewPreviewBar(), nullptr);
    EXPECT_FALSE(sewPreviewPlaying());
    EXPECT_EQ(sewPreviewPosition(), 0u);
    EXPECT_EQ(play().colours().size(), 3u);
    // The bar lies over the canvas's bottom, above the bottom bar.
    EXPECT_EQ(sewPreviewBar()->y + sewPreviewBar()->h, (673 - 20) * GUI_scale);
    const SewingReport report = exportReport(mergedDesign(doc()), SewingCheckOptions());
    EXPECT_DOUBLE_EQ(play().secondsLeft(0), report.seconds);
    const std::string expected = "Stitch 0 of " + groupThousands(play().recordCount()) +
                                 " · Colour 1 of 3 · " + clockText(report.seconds) + " left";
    EXPECT_EQ(sewPreviewText(), expected);
    EXPECT_EQ(sewPreviewThreadText(), threadName(play().colours()[0].paletteIndex));
}

TEST_F(SewPreviewTest, SpacePlaysAtTheMachinesSpeedAndPauses) {
    addThreeColours();
    startSewPreview();
    frame();
    key(SDLK_SPACE);
    EXPECT_TRUE(sewPreviewPlaying());
    wait(1.0);  // 600 stitches a minute: 10 records a second
    EXPECT_EQ(sewPreviewPosition(), 10u);
    wait(0.5);
    EXPECT_EQ(sewPreviewPosition(), 15u);
    key(SDLK_SPACE);
    EXPECT_FALSE(sewPreviewPlaying());
    wait(3.0);
    EXPECT_EQ(sewPreviewPosition(), 15u);
    // The text follows, and the time left is the check's figure at that record.
    EXPECT_NE(sewPreviewText().find("Stitch 15 of "), std::string::npos);
    EXPECT_NE(sewPreviewText().find(clockText(play().secondsLeft(15)) + " left"),
              std::string::npos);
}

TEST_F(SewPreviewTest, TheSpeedsAndOneColourAtATime) {
    addThreeColours();
    startSewPreview();
    struct Case {
        SewSpeed speed;
        std::size_t afterOneSecond;
    };
    for (const Case& c : {Case{SewSpeed::Ten, 100}, Case{SewSpeed::Hundred, 1000}}) {
        seekSewPreview(0);
        setSewPreviewSpeed(c.speed);
        playSewPreview(true);
        frame();
        wait(1.0);
        EXPECT_EQ(sewPreviewPosition(), std::min(c.afterOneSecond, play().recordCount()));
    }
    // One colour at a time stops where the machine stops for the second thread.
    seekSewPreview(3);
    setSewPreviewSpeed(SewSpeed::ColourAtATime);
    playSewPreview(true);
    frame();
    for (int i = 0; i < 10; ++i)
        wait(0.5);
    EXPECT_FALSE(sewPreviewPlaying());
    EXPECT_EQ(sewPreviewPosition(), play().colourStart(1));
    // Play again: the second thread, then a stop before the third.
    key(SDLK_SPACE);
    for (int i = 0; i < 10; ++i)
        wait(0.5);
    EXPECT_EQ(sewPreviewPosition(), play().colourStart(2));
}

TEST_F(SewPreviewTest, ArrowsHomeAndEndStepRecordsAndColours) {
    addThreeColours();
    startSewPreview();
    const std::size_t n = play().recordCount();
    struct Step {
        SDL_Keycode key;
        Uint16 mod;
        std::size_t expected;
    };
    const std::size_t c1 = play().colourStart(1), c2 = play().colourStart(2);
    const std::vector<Step> steps = {
        {SDLK_RIGHT, KMOD_NONE, 1},      {SDLK_RIGHT, KMOD_NONE, 2},  {SDLK_LEFT, KMOD_NONE, 1},
        {SDLK_LEFT, KMOD_NONE, 0},       {SDLK_LEFT, KMOD_NONE, 0},   {SDLK_RIGHT, KMOD_SHIFT, c1},
        {SDLK_RIGHT, KMOD_SHIFT, c2},    {SDLK_RIGHT, KMOD_SHIFT, n}, {SDLK_LEFT, KMOD_SHIFT, c2},
        {SDLK_RIGHT, KMOD_NONE, c2 + 1}, {SDLK_LEFT, KMOD_SHIFT, c2}, {SDLK_LEFT, KMOD_SHIFT, c1},
        {SDLK_END, KMOD_NONE, n},        {SDLK_HOME, KMOD_NONE, 0},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        key(steps[i].key, steps[i].mod);
        EXPECT_EQ(sewPreviewPosition(), steps[i].expected) << "step " << i;
    }
    // The colour in sewing is listed with its thread name.
    key(SDLK_RIGHT, KMOD_SHIFT);
    key(SDLK_RIGHT, KMOD_SHIFT);
    EXPECT_EQ(sewPreviewThreadText(), threadName(play().colours()[2].paletteIndex));
    EXPECT_NE(sewPreviewText().find("Colour 3 of 3"), std::string::npos);
}

TEST_F(SewPreviewTest, TheSliderScrubsBackAndForth) {
    addThreeColours();
    startSewPreview();
    frame();
    auto* bar = sewPreviewBar();
    GUI_Slider* slider = nullptr;
    for (GUI_View* c : bar->children)
        if (auto* s = dynamic_cast<GUI_Slider*>(c))
            slider = s;
    ASSERT_NE(slider, nullptr);
    const std::size_t n = play().recordCount();
    for (float v : {0.5f, 0.9f, 0.1f, 0.75f, 0.0f, 1.0f}) {
        slider->set_value(v, true);
        frame();
        EXPECT_EQ(sewPreviewPosition(), std::size_t(std::lround(double(v) * double(n)))) << v;
    }
    // Stepping moves the knob along.
    key(SDLK_HOME);
    EXPECT_FLOAT_EQ(slider->get_value(), 0.0f);
    key(SDLK_RIGHT, KMOD_SHIFT);
    EXPECT_NEAR(slider->get_value(), float(play().colourStart(1)) / float(n), 1e-6);
}

TEST_F(SewPreviewTest, TheDocumentCannotBeEditedWhileItRuns) {
    addThreeColours();
    const int layers = doc().layerCount();
    const int selected = doc().selectedIndex();
    ASSERT_GE(selected, 0);
    startSewPreview();
    frame();
    EXPECT_FALSE(ui.toolbox->interactive);
    EXPECT_FALSE(ui.mainView->interactive);
    EXPECT_FALSE(ui.topBar->interactive);
    key(SDLK_DELETE);        // delete layer
    key(SDLK_z, KMOD_CTRL);  // undo
    key(SDLK_d, KMOD_CTRL);  // duplicate
    click(100, 100);         // empty canvas: would deselect
    clickOn(ui.menuButton);  // the menu
    EXPECT_EQ(ui.mainMenu, nullptr);
    EXPECT_EQ(doc().layerCount(), layers);
    EXPECT_EQ(doc().selectedIndex(), selected);
    EXPECT_TRUE(sewPreviewRunning());
}

TEST_F(SewPreviewTest, EscapePutsTheEditorBackAsItWas) {
    addThreeColours();
    doc().select(1);
    ui.layerList->selectIndex(1);
    canvas.zoom = 1.7f;
    canvas.panX = canvas.panTargetX = 12.0f;
    frame();
    const int layers = doc().layerCount();
    startSewPreview();
    key(SDLK_SPACE);
    wait(2.0);
    key(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(sewPreviewRunning());
    EXPECT_EQ(sewPreviewBar(), nullptr);
    EXPECT_TRUE(ui.toolbox->interactive);
    EXPECT_TRUE(ui.mainView->interactive);
    EXPECT_FLOAT_EQ(canvas.zoom, 1.7f);
    EXPECT_FLOAT_EQ(canvas.panX, 12.0f);
    EXPECT_EQ(doc().selectedIndex(), 1);
    EXPECT_EQ(doc().layerCount(), layers);
    // Editing works again: Delete removes the selected layer.
    key(SDLK_DELETE);
    EXPECT_EQ(doc().layerCount(), layers - 1);
}

TEST_F(SewPreviewTest, TheMenuRowStartsItAndTheCanvasShowsThePicture) {
    addThreeColours();
    chooseMenuAction(MenuAction::SewPreview);
    ASSERT_TRUE(sewPreviewRunning());
    key(SDLK_END);
    frame();
    EXPECT_EQ(sewPreviewPosition(), play().recordCount());
    // The close button of the bar leaves too.
    GUI_View* close = sewPreviewBar()->children.at(4);
    clickOn(close);
    EXPECT_FALSE(sewPreviewRunning());
}

}  // namespace
