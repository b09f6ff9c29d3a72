// When the main loop draws: frame requests, the idle wait, and the loop itself over a few hundred
// milliseconds of real time.
#include "gui/FrameRequests.h"

#include <gtest/gtest.h>

#include "gui/Toolkit.h"
#include "gui/ToolkitTestFixture.h"

namespace {

// A clock the test moves by hand.
struct FakeClock {
    Uint32 now = 5000;
    FakeClock() {
        GUI_ResetFrameRequests();
        GUI_SetClock([this] { return now; });
    }
    ~FakeClock() {
        GUI_SetClock(nullptr);
        GUI_ResetFrameRequests();
    }
};

TEST(FrameRequests, NothingRequestedMeansWaitForAnEvent) {
    FakeClock clock;
    GUI_postedEvents.clear();
    GUI_heartbeats.clear();
    EXPECT_EQ(GUI_IdleTimeout(clock.now), -1);
}

TEST(FrameRequests, ARedrawIsOneFrame) {
    FakeClock clock;
    GUI_RequestRedraw();
    EXPECT_EQ(GUI_IdleTimeout(clock.now), 0);
    GUI_BeginFrameRequests(clock.now);
    EXPECT_EQ(GUI_IdleTimeout(clock.now), -1);
    // Asked again while the frame runs (an animation that has not arrived): one more frame.
    GUI_RequestRedraw();
    EXPECT_EQ(GUI_IdleTimeout(clock.now), 0);
}

TEST(FrameRequests, ATimedFrameWaitsForItsMomentAndTheEarliestWins) {
    FakeClock clock;
    GUI_RequestRedrawAt(clock.now + 600);
    GUI_RequestRedrawAt(clock.now + 900);
    EXPECT_EQ(GUI_IdleTimeout(clock.now), 600);
    GUI_RequestRedrawAt(clock.now + 250);
    EXPECT_EQ(GUI_IdleTimeout(clock.now), 250);
    clock.now += 250;
    EXPECT_EQ(GUI_IdleTimeout(clock.now), 0);
    // The frame at that moment fulfils it; the requester asks again for its next moment.
    GUI_BeginFrameRequests(clock.now);
    EXPECT_EQ(GUI_IdleTimeout(clock.now), -1);
    // A moment already past is due at once.
    GUI_RequestRedrawAt(clock.now - 10);
    EXPECT_EQ(GUI_IdleTimeout(clock.now), 0);
}

TEST(FrameRequests, AnAnimationDrawsUntilItsDeadline) {
    FakeClock clock;
    GUI_RequestAnimation(100);
    for (Uint32 t = 0; t < 100; t += 16) {
        GUI_BeginFrameRequests(clock.now + t);
        EXPECT_EQ(GUI_IdleTimeout(clock.now + t), 0) << t;
    }
    GUI_BeginFrameRequests(clock.now + 100);
    EXPECT_EQ(GUI_IdleTimeout(clock.now + 100), -1);
    // A shorter request does not cut a longer one short.
    GUI_RequestAnimation(300);
    GUI_RequestAnimation(50);
    GUI_BeginFrameRequests(clock.now + 200);
    EXPECT_EQ(GUI_IdleTimeout(clock.now + 200), 0);
}

TEST(FrameRequests, TicksThatWrapAroundStillCount) {
    FakeClock clock;
    clock.now = 0xFFFFFF00u;
    GUI_RequestRedrawAt(clock.now + 0x200);  // past the wrap
    EXPECT_EQ(GUI_IdleTimeout(clock.now), 0x200);
}

struct Endless : GUI_Heartbeat {
    bool pump() override { return true; }
};

TEST(FrameRequests, PostedEventsAndRunningDownloadsKeepTheLoopDrawing) {
    FakeClock clock;
    GUI_postedEvents.push_back({GUI_EVENT_CUSTOM_FIRST, 0, 0, 0, nullptr});
    EXPECT_EQ(GUI_IdleTimeout(clock.now), 0);
    GUI_postedEvents.clear();
    Endless download;
    GUI_heartbeats.push_back(&download);
    EXPECT_EQ(GUI_IdleTimeout(clock.now), 0);
    // A modal loop does not pump them: for it they are no reason to draw.
    EXPECT_EQ(GUI_IdleTimeout(clock.now, false), -1);
    GUI_heartbeats.clear();
    EXPECT_EQ(GUI_IdleTimeout(clock.now), -1);
}

// ---- the loop in real time ----

using IdleLoopTest = ToolkitFixture;

Uint32 pushQuit(Uint32, void*) {
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

int keysSeen = 0;

// Runs the loop for about `ms` and counts the frames it drew (and in keysSeen the keys it
// delivered).
int framesIn(Uint32 ms, const std::function<void()>& eachFrame = nullptr) {
    int frames = 0;
    keysSeen = 0;
    GUI_TopView->eventHandler = [&](GUI_View*, SDL_Event* e) {
        keysSeen += e->type == SDL_KEYDOWN;
        if (e->type == GUI_EVENT_DRAW) {
            ++frames;
            if (eachFrame)
                eachFrame();
        }
        return false;
    };
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const SDL_TimerID timer = SDL_AddTimer(ms, pushQuit, nullptr);
    GUI_Run(false, nullptr);
    SDL_RemoveTimer(timer);
    GUI_TopView->eventHandler = nullptr;
    return frames;
}

TEST_F(IdleLoopTest, AnIdleWindowDrawsOnceAndThenWaits) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    // 400 ms at 60 frames a second would be about 25 frames: the first, and the quit's.
    EXPECT_LE(framesIn(400), 2);
}

TEST_F(IdleLoopTest, AnEventWakesTheLoopAtOnce) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    // Keys pushed from the timer thread 100 ms and 200 ms in: each is drawn.
    const SDL_TimerID key1 = SDL_AddTimer(
        100,
        [](Uint32, void*) -> Uint32 {
            SDL_Event e;
            SDL_zero(e);
            e.type = SDL_KEYDOWN;
            SDL_PushEvent(&e);
            return 100;
        },
        nullptr);
    const Uint32 start = SDL_GetTicks();
    const int frames = framesIn(450);
    SDL_RemoveTimer(key1);
    EXPECT_GE(frames, 4);  // the first, three or four keys, the quit
    EXPECT_LE(frames, 7);
    EXPECT_GE(keysSeen, 3) << "the wait leaves the events for the frame";
    EXPECT_LT(SDL_GetTicks() - start, 1000u);  // the quit itself was not kept waiting
}

TEST_F(IdleLoopTest, AnimationsAndTimedFramesAreDrawn) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    // An animation that keeps asking for the next frame runs at the full rate.
    int left = 10;
    EXPECT_GE(framesIn(400,
                       [&] {
                           if (left-- > 0)
                               GUI_RequestRedraw();
                       }),
              11);
    // A request with a deadline needs no asking again.
    bool asked = false;
    EXPECT_GE(framesIn(400,
                       [&] {
                           if (!asked)
                               GUI_RequestAnimation(200);
                           asked = true;
                       }),
              8);
    // A frame asked for at a moment comes then, and only that one.
    Uint32 drawnAt = 0;
    int n = 0;
    const Uint32 start = SDL_GetTicks();
    const int frames = framesIn(400, [&] {
        if (n++ == 0)
            GUI_RequestRedrawAt(start + 150);
        else if (drawnAt == 0)
            drawnAt = SDL_GetTicks();
    });
    EXPECT_LE(frames, 3);
    EXPECT_GE(drawnAt, start + 150);
    EXPECT_LT(drawnAt, start + 300);
}

}  // namespace
