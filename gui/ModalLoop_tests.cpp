// A dialog that holds the program: its own loop of frames, fed by events pushed into SDL's queue.
#include "gui/ModalLoop.h"

#include "gui/Button.h"
#include "gui/ToolkitTestFixture.h"

namespace {

class ModalLoopTest : public ToolkitFixture {
protected:
    // Each test starts with the quit flag down and SDL's queue empty, so the loop reads only the
    // events the test pushes.
    void SetUp() override {
        ToolkitFixture::SetUp();
        GUI_quitRequested = false;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The root counts keys and text input that reach it; the modal tests expect none while the
        // loop runs.
        GUI_TopView->eventHandler = [this](GUI_View*, SDL_Event* e) {
            if (e->type == SDL_KEYDOWN || e->type == SDL_TEXTINPUT)
                ++rootKeys;
            return false;
        };
        // behind covers 0..100 on both axes, away from the dialog, so a press there falls outside
        // it.
        behind = new GUI_View(GUI_TopView, "behind", 0, 0, 100, 100, GUI_Grey);
        behind->draggable = false;
        behind->eventHandler = [this](GUI_View*, SDL_Event* e) {
            if (e->type == SDL_MOUSEBUTTONDOWN)
                ++behindClicks;
            return false;
        };
        dialog = new GUI_View(GUI_TopView, "dialog", 150, 100, 200, 100, GUI_White);
        dialog->draggable = false;
        // Escape sets done, which run()'s predicate reads. Every key down, Escape included, counts
        // in dialogKeys.
        dialog->eventHandler = [this](GUI_View*, SDL_Event* e) {
            if (e->type == SDL_KEYDOWN && e->key.keysym.scancode == SDL_SCANCODE_ESCAPE)
                done = true;
            if (e->type == SDL_KEYDOWN)
                ++dialogKeys;
            return false;
        };
        // The button covers 160..220 across and 110..140 down (the dialog's 150,100 plus 10,10).
        // Pressing it also sets done.
        ok = new GUI_Button(dialog, "OK", 10, 10, 60, 30, GUI_Black, 0x12, 0,
                            [this](GUI_Button*) { done = true; });
        drawFrame();
    }
    void TearDown() override {
        // Clears whatever a test left queued, such as the quit the loop puts back, so it cannot
        // reach the next test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ToolkitFixture::TearDown();
    }

    // The event is queued in SDL rather than dispatched, so only the modal loop's frames deliver
    // it.
    static void pushKey(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
    }
    static void pushButton(Uint32 type, int x, int y) {
        SDL_Event e = button(type, x, y);
        SDL_PushEvent(&e);
    }

    // The loop checks done as its end condition. The tests expect true when it ends that way and
    // false when a quit ends it.
    bool run() {
        return GUI_RunModal(dialog, [this] { return done; });
    }

    int rootKeys = 0, dialogKeys = 0, behindClicks = 0;
    bool done = false;
    GUI_View* behind = nullptr;
    GUI_View* dialog = nullptr;
    GUI_Button* ok = nullptr;
};

TEST_F(ModalLoopTest, KeysGoToTheDialogAloneUntilItIsAnswered) {
    pushKey(SDL_SCANCODE_S);
    pushKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(run());
    // Both S and Escape reached the dialog.
    EXPECT_EQ(dialogKeys, 2);
    EXPECT_EQ(rootKeys, 0);
    EXPECT_EQ(GUI_modalView, nullptr) << "the modal view before the loop is back";
    EXPECT_FALSE(static_cast<bool>(GUI_eventHook)) << "and so is the hook";
    // Back in the main loop, keys reach the tree again.
    key(SDL_SCANCODE_Z);
    EXPECT_EQ(rootKeys, 1);
}

TEST_F(ModalLoopTest, ClicksOutsideAreDroppedAndItsButtonsWork) {
    pushButton(SDL_MOUSEBUTTONDOWN, 20, 20);  // on the view behind
    pushButton(SDL_MOUSEBUTTONUP, 20, 20);
    // 170,120 falls inside the OK button, so this press and release set done.
    pushButton(SDL_MOUSEBUTTONDOWN, 170, 120);  // OK
    pushButton(SDL_MOUSEBUTTONUP, 170, 120);
    EXPECT_TRUE(run());
    EXPECT_EQ(behindClicks, 0);
    // After the loop no view keeps the pointer.
    EXPECT_EQ(GUI_mouseCapture, nullptr);
}

TEST_F(ModalLoopTest, AQuitEndsItAndIsQueuedAgainForTheMainLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(run());
    EXPECT_FALSE(GUI_quitRequested) << "the main loop sees the quit in its own next frame";
    // Exactly one SDL_QUIT waits in the queue after the loop.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
}

TEST_F(ModalLoopTest, ViewsClosedMeanwhileWaitForTheMainLoop) {
    // The code that opened the dialog may be running inside `behind`: it must outlive the loop.
    bool deleted = false;
    behind->destroyCallback = [&](GUI_View*) { deleted = true; };
    behind->close();
    pushKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(run());
    EXPECT_FALSE(deleted);
    // The close takes effect in the main loop's frame, not in the modal loop's.
    drawFrame();
    EXPECT_TRUE(deleted);
}

TEST_F(ModalLoopTest, NothingToRunWithoutADialog) {
    EXPECT_FALSE(GUI_RunModal(nullptr, [] { return false; }));
    EXPECT_EQ(GUI_ModalDepth(), 0);
}

// Its pump always reports more work, as an unfinished download would.
struct Endless : GUI_Heartbeat {
    bool pump() override { return true; }
};

TEST_F(ModalLoopTest, ARunningDownloadDoesNotKeepItDrawing) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    Endless download;
    GUI_heartbeats.push_back(&download);
    int frames = 0;
    dialog->drawCallback = [&](GUI_View*) { ++frames; };
    // The timer fires once, after 300 ms, because its callback returns 0. It queues Escape from
    // the timer thread to end the loop.
    const SDL_TimerID timer = SDL_AddTimer(
        300,
        [](Uint32, void*) -> Uint32 {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&e);
            return 0;
        },
        nullptr);
    EXPECT_TRUE(run());
    SDL_RemoveTimer(timer);
    // The heartbeat is a local, so clearing the list keeps it from outliving the test there.
    GUI_heartbeats.clear();
    EXPECT_LE(frames, 3) << "about 18 at the full rate";
}

}  // namespace
