// Tooltips with made-up pointer events and a made-up clock.
#include "gui/Tooltip.h"

#include "gui/Button.h"
#include "gui/FrameRequests.h"
#include "gui/ToolkitTestFixture.h"

namespace {

class TooltipTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        GUI_ResetTooltip();
        GUI_ResetFrameRequests();
        // The clock reads the fixture's `now`, so tests move time forward by adding to it and
        // drawing a frame; TearDown sets the clock back to nullptr so nothing reads `now` after
        // the fixture is gone.
        GUI_SetClock([this] { return now; });
        undo = new GUI_View(GUI_TopView, "Undo", 20, 20, 60, 30, GUI_LightGrey);
        GUI_SetTooltip(undo, "Undo", "Ctrl+Z");
        plain = new GUI_View(GUI_TopView, "Plain", 120, 20, 60, 30, GUI_LightGrey);
        // A press on a draggable child starts a drag and takes the mouse capture, which would get
        // in the way of the press and hover cases below.
        undo->draggable = plain->draggable = false;
        // hit_test ignores views that were never drawn, so the pointer can only find Undo or Plain
        // after this first frame.
        drawFrame();
    }
    void TearDown() override {
        GUI_ResetTooltip();
        GUI_SetClock(nullptr);
        GUI_ResetFrameRequests();
        ToolkitFixture::TearDown();
    }

    // A frame at the current time: the tree, then the hint over it.
    void frame() {
        drawFrame();
        GUI_DrawTooltip();
    }
    void hoverAt(int x, int y) {
        move(x, y);
        frame();
    }

    Uint32 now = 1000;
    GUI_View* undo = nullptr;
    GUI_View* plain = nullptr;
};

TEST(TooltipText, AddsTheShortcutInParentheses) {
    EXPECT_EQ(GUI_TooltipText("Undo", "Ctrl+Z"), "Undo (Ctrl+Z)");
    // An empty shortcut leaves the label alone; an empty label gives empty text even when a
    // shortcut is given.
    EXPECT_EQ(GUI_TooltipText("เลิกทำ", ""), "เลิกทำ");
    EXPECT_EQ(GUI_TooltipText("", "Ctrl+Z"), "");
}

TEST_F(TooltipTest, ShowsAfterTheDelayAndAsksForThatFrame) {
    hoverAt(30, 30);
    EXPECT_FALSE(GUI_TooltipShown());
    // Nothing else happens, yet the loop must draw when the hint is due.
    EXPECT_EQ(GUI_IdleTimeout(now), int(GUI_TooltipDelayMs));
    // One millisecond short of the delay the hint is still hidden; the next millisecond shows it,
    // so it appears at exactly the delay.
    now += GUI_TooltipDelayMs - 1;
    frame();
    EXPECT_FALSE(GUI_TooltipShown());
    now += 1;
    frame();
    ASSERT_TRUE(GUI_TooltipShown());
    EXPECT_EQ(GUI_TooltipShownText(), "Undo (Ctrl+Z)");
    // Drawn below the pointer, over the tree: its ink is on screen.
    const SDL_Rect r = GUI_TooltipRect();
    EXPECT_GE(r.y, 30);
    EXPECT_GT(r.w, 40);
    if (haveTextFont()) {
        EXPECT_LT(darkest({r.x + 2, r.y + 2, 4, 4}), 80);
    }
}

TEST_F(TooltipTest, ChildrenShowTheirParentsHintAndPlainViewsNone) {
    auto* icon = new GUI_View(undo, "icon", 5, 5, 20, 20, GUI_Grey);
    // This frame draws the new icon so that hit_test can find it under the pointer.
    frame();
    hoverAt(icon->x + 2, icon->y + 2);
    now += GUI_TooltipDelayMs;
    frame();
    EXPECT_EQ(GUI_TooltipShownText(), "Undo (Ctrl+Z)");
    hoverAt(130, 30);
    now += 5 * GUI_TooltipDelayMs;
    frame();
    EXPECT_FALSE(GUI_TooltipShown());
    // Plain has no hint, so no delay is pending and the idle timeout is −1.
    EXPECT_EQ(GUI_IdleTimeout(now), -1) << "no frames are asked for without a hint";
}

TEST_F(TooltipTest, MovingWithinTheViewKeepsTheTimerAndLeavingResetsIt) {
    hoverAt(30, 30);
    now += 400;
    hoverAt(50, 35);  // still on Undo
    // The total is 400 + 200 = 600 ms from first entering Undo, so the move to (50, 35) did not
    // restart the timer.
    now += 200;
    frame();
    EXPECT_TRUE(GUI_TooltipShown());
    hoverAt(130, 30);  // off to a view without a hint
    EXPECT_FALSE(GUI_TooltipShown());
    hoverAt(30, 30);  // back: the delay starts again
    // Only 300 ms have passed since coming back, which is below the delay, as the 600 ms case
    // above just passed it.
    now += 300;
    frame();
    EXPECT_FALSE(GUI_TooltipShown());
}

struct HideCase {
    const char* name;
    SDL_Event event;
};

TEST_F(TooltipTest, PressWheelKeyAndLeavingTheWindowHideIt) {
    SDL_Event down = button(SDL_MOUSEBUTTONDOWN, 130, 30);  // a press anywhere
    SDL_Event wheelEv{};
    wheelEv.type = SDL_MOUSEWHEEL;
    SDL_Event keyEv{};
    keyEv.type = SDL_KEYDOWN;
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    const HideCase cases[] = {
        {"press", down}, {"wheel", wheelEv}, {"key", keyEv}, {"leave", leave}};
    for (HideCase c : cases) {
        // Each case starts from a cleared tooltip and enters Undo coming from Plain, so its timer
        // starts fresh.
        GUI_ResetTooltip();
        hoverAt(130, 30);
        hoverAt(30, 30);
        now += GUI_TooltipDelayMs;
        frame();
        ASSERT_TRUE(GUI_TooltipShown()) << c.name;
        send(c.event);
        // Clears any capture the sent event left, so the next frames route the pointer normally.
        GUI_mouseCapture = nullptr;
        frame();
        EXPECT_FALSE(GUI_TooltipShown()) << c.name;
        // It stays away while the pointer rests on the same view.
        now += 5 * GUI_TooltipDelayMs;
        frame();
        EXPECT_FALSE(GUI_TooltipShown()) << c.name;
    }
}

TEST_F(TooltipTest, AClosedViewTakesItsHintAlong) {
    hoverAt(30, 30);
    now += GUI_TooltipDelayMs;
    frame();
    ASSERT_TRUE(GUI_TooltipShown());
    undo->close();
    // The parent's draw pass deletes a closed child and then returns at once, so a second frame is
    // needed to draw the whole tree and the hint.
    frame();  // deletes it
    frame();
    EXPECT_FALSE(GUI_TooltipShown());
}

TEST_F(TooltipTest, StaysInsideTheWindowNearItsEdges) {
    auto* corner =
        new GUI_View(GUI_TopView, "corner", kWidth - 30, kHeight - 30, 30, 30, GUI_LightGrey);
    // A long hint on a view in the bottom-right corner would overflow the window if it were placed
    // below and to the right of the pointer.
    GUI_SetTooltip(corner, "A rather long hint near the corner", "Ctrl+Shift+K");
    frame();
    hoverAt(kWidth - 2, kHeight - 2);
    now += GUI_TooltipDelayMs;
    frame();
    ASSERT_TRUE(GUI_TooltipShown());
    const SDL_Rect r = GUI_TooltipRect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, GUI_drawableWidth);
    EXPECT_LE(r.y + r.h, GUI_drawableHeight);
    EXPECT_LT(r.y + r.h, kHeight - 2) << "above the pointer, not over it";
}

using TooltipScale2 = ToolkitFixtureScale2;

TEST_F(TooltipScale2, FollowsThePointerInPixels) {
    GUI_ResetTooltip();
    // This fixture lacks TooltipTest's SetUp, so it sets its own clock on a local `now` and clears
    // that clock at the end, before `now` goes out of scope.
    Uint32 now = 0;
    GUI_SetClock([&] { return now; });
    auto* v = new GUI_View(GUI_TopView, "v", 10, 10, 50, 50, GUI_LightGrey);
    GUI_SetTooltip(v, "Save", "Ctrl+S");
    drawFrame();
    move(30, 30);  // window points: pixel 60, 60
    now += GUI_TooltipDelayMs;
    drawFrame();
    GUI_DrawTooltip();
    EXPECT_TRUE(GUI_TooltipShown());
    EXPECT_GE(GUI_TooltipRect().y, 60);
    EXPECT_GE(GUI_TooltipRect().x, 60);
    GUI_ResetTooltip();
    GUI_SetClock(nullptr);
}

}  // namespace
