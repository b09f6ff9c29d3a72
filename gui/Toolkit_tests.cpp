// The window, the main loop and event dispatch, driven headless (SDL's dummy video driver).

#include "gui/Toolkit.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "gui/Label.h"
#include "base/Log.h"
#include "gui/View.h"

namespace {

// A software window and renderer for the loop to draw into, and clean toolkit globals around
// every test.
class ToolkitTest : public ::testing::Test {
protected:
    // Runs once for the suite. The video driver hint must be set before SDL_Init. TTF_Init is
    // guarded because another suite in the process may already have called it.
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (!TTF_WasInit())
            TTF_Init();
    }

    void SetUp() override {
        // Drops events left queued by earlier tests before GUI_Init runs.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        GUI_Init();
        // The test builds its own 320x200 window and renderer instead of calling GUI_CreateWindow,
        // then hands them to the toolkit's globals.
        window = SDL_CreateWindow("test", 0, 0, 320, 200, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        GUI_window = window;
        GUI_renderer = renderer;
        // Scale 1 with equal window and drawable sizes makes event positions and view coordinates
        // map one to one.
        GUI_scale = 1;
        GUI_mouseScale = 1.0f;
        GUI_windowWidth = GUI_drawableWidth = 320;
        GUI_windowHeight = GUI_drawableHeight = 200;
        // Resets the globals that earlier tests change: the hook, the posted queue, the quit flag,
        // the FPS display, the frame count and outside-click closing.
        GUI_eventHook = nullptr;
        GUI_postedEvents.clear();
        GUI_quitRequested = false;
        GUI_showFps = false;
        GUI_frameCount = 0;
        GUI_closeModalOnOutsideClick = true;
        // The window's own creation events are not part of any test.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void TearDown() override {
        // The hook captures the fixture's this pointer, so it is cleared before GUI_Quit can
        // dispatch anything. The two EXPECTs check that GUI_Quit also nulled the window and
        // renderer globals.
        GUI_eventHook = nullptr;
        GUI_postedEvents.clear();
        GUI_Quit();  // deletes the tree, the renderer and the window
        EXPECT_EQ(GUI_window, nullptr);
        EXPECT_EQ(GUI_renderer, nullptr);
        GUI_modalView = nullptr;
        GUI_mouseCapture = nullptr;
        GUI_showFps = false;
        // Puts the log threshold back to 1 after tests that change it.
        logThreshold = 1;
    }

    // Records every event the dispatch sees first, without consuming it.
    void recordEvents() {
        // The hook copies each event by value and returns false, so dispatch carries on to the
        // views as if no hook were set.
        GUI_eventHook = [this](SDL_Event* e) {
            seen.push_back(*e);
            return false;
        };
    }
    std::vector<Uint32> seenTypes() const {
        std::vector<Uint32> t;
        for (const auto& e : seen)
            t.push_back(e.type);
        return t;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Event> seen;
};

// A view that remembers which events reached its own handler.
struct Probe {
    std::vector<Uint32> types;
    void attach(GUI_View* v) {
        // The handler captures the Probe's address, so the Probe must outlive every event sent to
        // the view. It returns false, which leaves the event unconsumed.
        v->eventHandler = [this](GUI_View*, SDL_Event* e) {
            types.push_back(e->type);
            return false;
        };
    }
};

// Unlike the fixture's button(), this leaves the button state at zero for both down and up events.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// ---- scale ----

TEST(ToolkitScale, TakesTheLargerIntegerRatioAndTheHorizontalMouseScale) {
    // The scale is the larger of the two integer ratios, raised to at least 1. The mouse scale is
    // the exact horizontal ratio. Example: 1280x800 to 1920x1600 gives ratios 1 and 2, so scale 2
    // and mouse scale 1.5. In the last case, 999/1000 gives mouse 0.999 and a scale of 1.
    struct Case {
        int ww, wh, dw, dh, scale;
        float mouse;
    } cases[] = {
        {1024, 673, 1024, 673, 1, 1.0f},    // ordinary display
        {1024, 673, 2048, 1346, 2, 2.0f},   // twice the pixels
        {1280, 800, 2560, 1440, 2, 2.0f},   // vertical ratio 1.8, horizontal 2
        {1280, 800, 1920, 1600, 2, 1.5f},   // the vertical ratio wins
        {1000, 1000, 999, 999, 1, 0.999f},  // below 1 is raised to 1
    };
    for (const Case& c : cases) {
        // The sentinel -7 makes a call that returns true but writes nothing fail the checks.
        int scale = -7;
        float mouse = -7;
        ASSERT_TRUE(GUI_ComputeScale(c.ww, c.wh, c.dw, c.dh, &scale, &mouse));
        EXPECT_EQ(scale, c.scale) << c.ww << "x" << c.wh << " -> " << c.dw << "x" << c.dh;
        EXPECT_FLOAT_EQ(mouse, c.mouse);
    }
}

TEST(ToolkitScale, IgnoresZeroSizes) {
    // Any zero or negative size in either pair makes GUI_ComputeScale return false and leaves both
    // outputs at their old value of 3.
    const int sizes[][4] = {
        {0, 673, 1024, 673}, {1024, 0, 1024, 673}, {1024, 673, 0, 0}, {-5, 673, 1024, 673}};
    for (const auto& s : sizes) {
        int scale = 3;
        float mouse = 3.0f;
        EXPECT_FALSE(GUI_ComputeScale(s[0], s[1], s[2], s[3], &scale, &mouse));
        EXPECT_EQ(scale, 3);
        EXPECT_FLOAT_EQ(mouse, 3.0f);
    }
}

TEST_F(ToolkitTest, ZeroSizeResizeKeepsScaleAndSizes) {
    GUI_scale = 2;
    GUI_windowWidth = 640;
    GUI_windowHeight = 400;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    e.window.data1 = 0;
    e.window.data2 = 0;
    // The resize is pushed onto SDL's queue because GUI_RunFrame drains that queue. The frame must
    // then keep the scale and sizes that were set by hand.
    SDL_PushEvent(&e);
    GUI_RunFrame();
    EXPECT_EQ(GUI_scale, 2);
    EXPECT_EQ(GUI_windowWidth, 640);
    EXPECT_EQ(GUI_windowHeight, 400);
}

TEST_F(ToolkitTest, UpdateScaleReadsTheWindow) {
    GUI_scale = 5;
    // Reads the real 320x200 window, so the scale 5 set by hand is replaced by 1.
    GUI_UpdateScale();
    EXPECT_EQ(GUI_scale, 1);
    EXPECT_FLOAT_EQ(GUI_mouseScale, 1.0f);
    EXPECT_EQ(GUI_windowWidth, 320);
    EXPECT_EQ(GUI_drawableHeight, 200);
}

// ---- frame pacing ----

TEST(ToolkitPacing, FrameTimeAndDelay) {
    // The frame budget behind these numbers is 16 ms: the delay is 16 minus the duration, never
    // below 0, so 1 gives 15, 10 gives 6, and 16 or 20 give 0. The wrap case subtracts as
    // unsigned: 0xFFFFFFF0 to 4 is 16 + 4 = 20 ms.
    EXPECT_EQ(GUI_FrameDuration(1000, 1020), 20);
    EXPECT_EQ(GUI_FrameDelay(20), 0);             // a slow frame is followed by no delay
    EXPECT_EQ(GUI_FrameDuration(1000, 1000), 1);  // 0 ms counts as 1 ms
    EXPECT_EQ(GUI_FrameDelay(1), 15);
    EXPECT_EQ(GUI_FrameDelay(16), 0);
    EXPECT_EQ(GUI_FrameDelay(10), 6);
    EXPECT_EQ(GUI_FrameDuration(0xFFFFFFF0u, 4), 20);  // across the tick counter's wrap
}

TEST(ToolkitPacing, FpsTextIsTheAverageSinceTheStart) {
    // The rate is frames × 1000 / ms, printed with two decimals: 30 frames in 500 ms gives 60.00.
    // Zero ms is treated as 1 ms, so 10 frames give 10000.00.
    EXPECT_EQ(GUI_FpsText(10, 1000), "FPS: 10.00");
    EXPECT_EQ(GUI_FpsText(30, 500), "FPS: 60.00");
    EXPECT_EQ(GUI_FpsText(10, 0), "FPS: 10000.00");  // no division by zero
}

// ---- posted events ----

TEST_F(ToolkitTest, OnePostedEventPerFrameOldestFirst) {
    recordEvents();
    int marker = 0;
    // The initialiser follows SDL_UserEvent's field order: type, timestamp, windowID, code, data1.
    // data2 is left zero, which the check for nullptr relies on.
    GUI_PostEvent({GUI_EVENT_CUSTOM_FIRST, 0, 0, 11, &marker});
    GUI_PostEvent({GUI_EVENT_CUSTOM_FIRST, 0, 0, 22, nullptr});

    GUI_RunFrame();
    // Each frame dispatches at most one posted event, the oldest, before the draw event. The
    // second event is still queued afterwards.
    ASSERT_EQ(seenTypes(), (std::vector<Uint32>{GUI_EVENT_CUSTOM_FIRST, GUI_EVENT_DRAW}));
    EXPECT_EQ(seen[0].user.code, 11);
    EXPECT_EQ(seen[0].user.data1, &marker);
    EXPECT_EQ(seen[0].user.data2, nullptr);
    EXPECT_EQ(GUI_postedEvents.size(), 1u);

    seen.clear();
    GUI_RunFrame();
    ASSERT_EQ(seenTypes(), (std::vector<Uint32>{GUI_EVENT_CUSTOM_FIRST, GUI_EVENT_DRAW}));
    EXPECT_EQ(seen[0].user.code, 22);

    seen.clear();
    GUI_RunFrame();
    EXPECT_EQ(seenTypes(), (std::vector<Uint32>{GUI_EVENT_DRAW}));
}

TEST_F(ToolkitTest, AnEventPostedWhileHandlingWaitsForTheNextFrame) {
    GUI_eventHook = [this](SDL_Event* e) {
        seen.push_back(*e);
        // An event posted from inside a handler is appended to the queue. It is not dispatched in
        // the same frame, which the queue size of 1 after the frame confirms.
        if (e->type == GUI_EVENT_CUSTOM_FIRST && e->user.code == 1) {
            GUI_PostEvent({GUI_EVENT_CUSTOM_FIRST, 0, 0, 2, nullptr});
        }
        return false;
    };
    GUI_PostEvent({GUI_EVENT_CUSTOM_FIRST, 0, 0, 1, nullptr});
    GUI_RunFrame();
    EXPECT_EQ(seen.size(), 2u);  // the posted event and the draw event
    EXPECT_EQ(GUI_postedEvents.size(), 1u);
    seen.clear();
    GUI_RunFrame();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].user.code, 2);
}

TEST_F(ToolkitTest, SdlEventsAreDispatchedBeforeTheDrawEvent) {
    recordEvents();
    SDL_Event key;
    SDL_zero(key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&key);
    SDL_PushEvent(&key);
    // Unlike posted events, all queued SDL events are dispatched in a single frame, both key
    // presses here, before the draw event.
    GUI_RunFrame();
    EXPECT_EQ(seenTypes(), (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYDOWN, GUI_EVENT_DRAW}));
    EXPECT_FALSE(GUI_quitRequested);
}

TEST_F(ToolkitTest, QuitAndBackKeyEndTheLoop) {
    SDL_Event back;
    SDL_zero(back);
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&back);
    // The back key only sets the quit flag. GUI_RunFrame returns normally after it.
    GUI_RunFrame();
    EXPECT_TRUE(GUI_quitRequested);

    // GUI_Run returns after the frame that saw SDL_QUIT; the hook saw the event too and stays
    // installed.
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    bool hookSawQuit = false;
    GUI_Run(false, [&](SDL_Event* e) {
        if (e->type == SDL_QUIT)
            hookSawQuit = true;
        return false;
    });
    EXPECT_TRUE(hookSawQuit);
    EXPECT_TRUE(GUI_quitRequested);
    EXPECT_TRUE(static_cast<bool>(GUI_eventHook));
    // GUI_frameCount was zeroed in SetUp.
    EXPECT_EQ(GUI_frameCount, 1u);
    EXPECT_GE(GUI_frameTime, 1);
}

TEST_F(ToolkitTest, TheMinimumWindowSizeReachesTheWindow) {
    GUI_SetMinimumWindowSize(800, 560);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(GUI_window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 560);
    // No limit: SDL keeps the last one, the toolkit no longer asks for it.
    GUI_SetMinimumWindowSize(0, 0);
    // w staying 800 after this call shows that the pair containing -5 was not passed to the
    // window.
    GUI_SetMinimumWindowSize(-5, 100);
    SDL_GetWindowMinimumSize(GUI_window, &w, &h);
    EXPECT_EQ(w, 800);
}

TEST_F(ToolkitTest, TheFirstPresentIsRecorded) {
    GUI_RunFrame();
    // A single frame is enough to set the first-present time.
    EXPECT_GT(GUI_firstPresentTicks, 0u);
}

// ---- heartbeats ----

struct CountingHeartbeat : GUI_Heartbeat {
    CountingHeartbeat(int* pumps, bool* deleted, int runFor)
        : pumps(pumps), deleted(deleted), runFor(runFor) {}
    // The destructor raises a flag, so a test can see when the heartbeat list deletes an entry.
    ~CountingHeartbeat() override { *deleted = true; }
    // Counts every call and returns false on call number runFor: with runFor 1 the heartbeat
    // finishes on its first pump.
    bool pump() override { return ++*pumps < runFor; }
    int* pumps;
    bool* deleted;
    int runFor;  // pump returns false on this call
};

TEST(ToolkitHeartbeats, TheFirstToFinishIsRemovedAndEndsTheWalk) {
    int pumps[3] = {0, 0, 0};
    bool deleted[3] = {false, false, false};
    auto* first = new CountingHeartbeat(&pumps[0], &deleted[0], 100);
    auto* second = new CountingHeartbeat(&pumps[1], &deleted[1], 1);
    auto* third = new CountingHeartbeat(&pumps[2], &deleted[2], 100);
    GUI_heartbeats.clear();
    GUI_AddHeartbeat(first);
    GUI_AddHeartbeat(second);
    GUI_AddHeartbeat(third);
    // The list size of 2 below shows that the duplicate was not stored a second time.
    GUI_AddHeartbeat(second);  // a download added twice leaves the list once

    // The walk pumps first and then second. second finishes, so it is deleted and removed, and the
    // walk stops before reaching third.
    GUI_PumpHeartbeats();
    EXPECT_EQ(pumps[0], 1);
    EXPECT_EQ(pumps[1], 1);
    EXPECT_EQ(pumps[2], 0);  // not advanced in the frame in which the second finished
    EXPECT_TRUE(deleted[1]);
    EXPECT_FALSE(deleted[0]);
    EXPECT_FALSE(deleted[2]);
    ASSERT_EQ(GUI_heartbeats.size(), 2u);
    EXPECT_EQ(GUI_heartbeats.front(), first);
    EXPECT_EQ(GUI_heartbeats.back(), third);

    GUI_PumpHeartbeats();
    EXPECT_EQ(pumps[0], 2);
    EXPECT_EQ(pumps[2], 1);

    // GUI_heartbeats is a global shared by the whole suite, so the test deletes and clears what is
    // left itself.
    for (GUI_Heartbeat* hb : GUI_heartbeats)
        delete hb;
    GUI_heartbeats.clear();
}

TEST(ToolkitHeartbeats, NullIsNotAdded) {
    GUI_heartbeats.clear();
    GUI_AddHeartbeat(nullptr);
    EXPECT_TRUE(GUI_heartbeats.empty());
    GUI_PumpHeartbeats();  // an empty list is fine
}

// ---- dispatch ----

// A root view with a modal panel at 100,50 (100 x 80 pixels), both marked as drawn so that they
// can be hit before any draw pass.
class DispatchTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The root matches the 320x200 window. The modal view covers x 100–199 and y 50–129 in
        // pixels.
        root = new GUI_View(nullptr, "GUI", 0, 0, 320, 200, GUI_White);
        GUI_TopView = root;
        modal = new GUI_View(root, "Modal", 100, 50, 100, 80, GUI_Grey);
        modal->draggable = false;
        root->drawn = modal->drawn = true;
        GUI_modalView = modal;
        rootProbe.attach(root);
        modalProbe.attach(modal);
    }

    // Takes a copy and calls GUI_DispatchEvent directly, bypassing SDL's queue and the frame loop.
    void dispatch(SDL_Event e) { GUI_DispatchEvent(&e); }

    GUI_View* root = nullptr;
    GUI_View* modal = nullptr;
    Probe rootProbe, modalProbe;
};

TEST_F(DispatchTest, ClickInsideTheModalViewReachesItAndNotTheRoot) {
    // The modal handler returns false, yet the event does not go on to the root.
    dispatch(mouseButton(SDL_MOUSEBUTTONDOWN, 150, 90));
    EXPECT_EQ(modalProbe.types, (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN}));
    EXPECT_TRUE(rootProbe.types.empty());
    EXPECT_FALSE(modal->closeRequested);
}

TEST_F(DispatchTest, ButtonUpInsideTheModalViewLogsHitModal) {
    // A threshold of 1 lets the "Hit Modal" line reach stdout, where gtest captures it.
    logThreshold = 1;
    ::testing::internal::CaptureStdout();
    dispatch(mouseButton(SDL_MOUSEBUTTONUP, 150, 90));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Hit Modal\n"), std::string::npos) << out;
    EXPECT_EQ(modalProbe.types, (std::vector<Uint32>{SDL_MOUSEBUTTONUP}));
    EXPECT_TRUE(rootProbe.types.empty());
}

TEST_F(DispatchTest, ButtonDownOutsideClosesTheModalViewAndReachesNothing) {
    // A button-down outside the modal view only requests closing. It does not hide the view, and
    // no handler receives the event.
    dispatch(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_TRUE(modal->closeRequested);
    EXPECT_FALSE(modal->hidden);
    EXPECT_TRUE(rootProbe.types.empty());
    EXPECT_TRUE(modalProbe.types.empty());

    // The next draw pass deletes it and clears the modal pointer.
    GUI_RunFrame();
    EXPECT_EQ(GUI_modalView, nullptr);
    // A child count of 0 shows the modal view was deleted, not just hidden.
    EXPECT_EQ(root->child_count(), 0);
    EXPECT_TRUE(GUI_closeModalOnOutsideClick);
}

TEST_F(DispatchTest, ButtonUpOutsideHidesClosesAndGoesOnToTheRoot) {
    // Unlike a button-down, a button-up outside hides the modal view as well as requesting
    // closing, then dispatches to the root.
    dispatch(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_TRUE(modal->closeRequested);
    EXPECT_TRUE(modal->hidden);
    EXPECT_EQ(rootProbe.types, (std::vector<Uint32>{SDL_MOUSEBUTTONUP}));
}

TEST_F(DispatchTest, WithoutOutsideClickClosingTheClickIsDropped) {
    // With outside-click closing turned off, both button events outside the modal view reach no
    // handler, and the view stays open.
    GUI_closeModalOnOutsideClick = false;
    dispatch(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    dispatch(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_FALSE(modal->closeRequested);
    EXPECT_FALSE(modal->hidden);
    EXPECT_TRUE(rootProbe.types.empty());
    EXPECT_TRUE(modalProbe.types.empty());
}

TEST_F(DispatchTest, OtherEventsPassTheModalViewToTheRoot) {
    // A key press and a motion event outside the modal view are not button events, so they go to
    // the root and leave the modal view open.
    SDL_Event key;
    SDL_zero(key);
    key.type = SDL_KEYDOWN;
    dispatch(key);
    SDL_Event motion;
    SDL_zero(motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 10;
    dispatch(motion);
    EXPECT_EQ(rootProbe.types, (std::vector<Uint32>{SDL_KEYDOWN, SDL_MOUSEMOTION}));
    EXPECT_FALSE(modal->closeRequested);
}

TEST_F(DispatchTest, TheModalHitTestUsesTheMouseScale) {
    // Window point 60,30 is pixel 120,60 at mouse scale 2: inside the modal view.
    GUI_mouseScale = 2.0f;
    dispatch(mouseButton(SDL_MOUSEBUTTONDOWN, 60, 30));
    EXPECT_FALSE(modal->closeRequested);
    EXPECT_EQ(modalProbe.types.size(), 1u);
}

TEST_F(DispatchTest, TheHookComesFirstAndCanConsume) {
    // A hook that returns true stops dispatch before the modal check, so the outside click neither
    // closes the modal view nor reaches the root.
    GUI_eventHook = [](SDL_Event*) { return true; };
    dispatch(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_FALSE(modal->closeRequested);
    EXPECT_TRUE(rootProbe.types.empty());
}

TEST_F(DispatchTest, MouseCaptureTakesMotionAndButtonUpWhatever) {
    // The modal pointer is cleared so only the capture rule is in play. The captured view sits at
    // 0,0 with a size of 20x20.
    GUI_modalView = nullptr;
    auto* dragged = new GUI_View(root, "Dragged", 0, 0, 20, 20, GUI_Black);
    dragged->drawn = true;
    Probe dragProbe;
    dragProbe.attach(dragged);
    GUI_mouseCapture = dragged;

    SDL_Event motion;
    SDL_zero(motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 190;  // far outside the captured view
    dispatch(motion);
    dispatch(mouseButton(SDL_MOUSEBUTTONUP, 300, 190));
    EXPECT_EQ(dragProbe.types, (std::vector<Uint32>{SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP}));
    EXPECT_TRUE(rootProbe.types.empty());

    // A button-down the capture does not consume goes on to the tree.
    dispatch(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 190));
    EXPECT_EQ(rootProbe.types, (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN}));
    // The capture is cleared before TearDown, because the captured view is deleted along with the
    // tree.
    GUI_mouseCapture = nullptr;
}

// ---- FPS label ----

TEST_F(ToolkitTest, FpsLabelTextChangesEveryTenthFrame) {
    ASSERT_NE(GUI_fpsLabel, nullptr);
    GUI_showFps = true;
    GUI_frameCount = 0;
    // Starting the clock 1000 ms ago gives the FPS text a nonzero elapsed time. Frames 1 to 9
    // leave the label alone, and frame 10 rewrites it. The text "x" then lasts until frame 20.
    GUI_startTicks = SDL_GetTicks() - 1000;
    GUI_fpsLabel->set_text("");
    for (int i = 0; i < 9; ++i)
        GUI_RunFrame();
    EXPECT_EQ(GUI_fpsLabel->title, "");
    GUI_RunFrame();
    EXPECT_EQ(GUI_fpsLabel->title.rfind("FPS: ", 0), 0u) << GUI_fpsLabel->title;
    GUI_fpsLabel->set_text("x");
    for (int i = 0; i < 9; ++i)
        GUI_RunFrame();
    EXPECT_EQ(GUI_fpsLabel->title, "x");
    GUI_RunFrame();
    EXPECT_EQ(GUI_fpsLabel->title.rfind("FPS: ", 0), 0u);
}

// ---- init, window, quit ----

TEST(ToolkitInit, RegistersTheUserEventsOnce) {
    GUI_Init();
    const int before = GUI_userEventRegistrations;
    // A repeated GUI_Init still returns 0 and raises GUI_userEventRegistrations by exactly one.
    EXPECT_EQ(GUI_Init(), 0);
    EXPECT_EQ(GUI_userEventRegistrations, before + 1);
    ASSERT_NE(GUI_fpsLabel, nullptr);
    EXPECT_EQ(GUI_fpsLabel->bgColor.a, 79);
    EXPECT_EQ(GUI_fpsLabel->titleColor.r, 255);
    EXPECT_EQ(GUI_fpsLabel->fontIndex, 1);
}

TEST(ToolkitWindow, CreatesTheWindowWhereTheHookSaysAndOnlyOnce) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // This plain TEST is not in a fixture, so it starts the video subsystem itself and balances it
    // with SDL_QuitSubSystem at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    if (!TTF_WasInit())
        TTF_Init();
    GUI_Init();
    int hookCalls = 0;
    SDL_DisplayMode seenMode = {};
    // The hook receives the desktop mode and returns the window rectangle. A 1024x673 window under
    // the dummy driver gives a scale of 1.
    GUI_windowPlacementHook = [&](const SDL_DisplayMode& mode) {
        ++hookCalls;
        seenMode = mode;
        return SDL_Rect{12, 34, 1024, 673};
    };
    GUI_CreateWindow();
    GUI_windowPlacementHook = nullptr;
    ASSERT_NE(GUI_window, nullptr);
    ASSERT_NE(GUI_renderer, nullptr);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(seenMode.w, GUI_desktopMode.w);
    EXPECT_GT(seenMode.w, 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(GUI_window, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 673);
    EXPECT_EQ(GUI_windowWidth, 1024);
    EXPECT_EQ(GUI_windowHeight, 673);
    EXPECT_EQ(GUI_scale, 1);
    EXPECT_STREQ(SDL_GetWindowTitle(GUI_window), "MES - Mivo Embroidery System");
    EXPECT_TRUE(SDL_GetWindowFlags(GUI_window) & SDL_WINDOW_RESIZABLE);

    // A second call hands back the same window.
    SDL_Window* first = GUI_window;
    // The second call returns the existing window without calling the placement hook again.
    EXPECT_EQ(GUI_CreateWindow(), first);
    EXPECT_EQ(hookCalls, 1);

    bool treeDeleted = false;
    GUI_TopView = new GUI_View(nullptr, "GUI", 0, 0, 10, 10, GUI_White);
    GUI_TopView->destroyCallback = [&](GUI_View*) { treeDeleted = true; };
    // GUI_Quit deletes the tree, which fires its destroy callback, and nulls the top view, window
    // and renderer globals.
    GUI_Quit();
    EXPECT_TRUE(treeDeleted);
    EXPECT_EQ(GUI_TopView, nullptr);
    EXPECT_EQ(GUI_window, nullptr);
    EXPECT_EQ(GUI_renderer, nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
