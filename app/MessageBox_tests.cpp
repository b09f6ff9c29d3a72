// The editor's own message boxes: wrapping, the box's parts, its keys and buttons, and the
// blocking calls answered through SDL's event queue.
#include "app/MessageBox.h"

#include <gtest/gtest.h>
#include <utf8.h>

#include <string>
#include <vector>

#include "gui/Button.h"
#include "gui/TextField.h"
#include "gui/ToolkitTestFixture.h"

namespace {

// ---- wrapping ----

int bytes(const std::string& s) {
    return int(s.size());
}

int codePoints(const std::string& s) {
    return int(utf8::distance(s.begin(), s.end()));
}

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
};

TEST(MessageBoxWrap, BreaksAtSpacesAndInsideLongWordsBetweenClusters) {
    const std::string gii = "\xE0\xB8\x81\xE0\xB8\xB5\xE0\xB9\x88";  // กี่: 3 code points
    const WrapCase cases[] = {
        {"fits", "Save failed", 20, {"Save failed"}},
        {"at spaces", "one two three four", 9, {"one two", "three", "four"}},
        {"empty", "", 10, {""}},
        {"long word", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"long word after a short one", "ok abcdefgh", 5, {"ok", "abcde", "fgh"}},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(wrapMessageLine(c.text, c.width, bytes), c.lines) << c.name;

    // Thai has no spaces: the lines break between clusters, a mark never leaves its letter.
    const std::string thai = gii + gii + gii + gii;
    const std::vector<std::string> lines = wrapMessageLine(thai, 7, codePoints);
    EXPECT_EQ(lines, (std::vector<std::string>{gii + gii, gii + gii}));
    // Narrower than one cluster: still one cluster a line, whole.
    EXPECT_EQ(wrapMessageLine(gii + gii, 1, codePoints), (std::vector<std::string>{gii, gii}));
}

// ---- the box ----

class MessageBoxTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        messageBoxesWaitHeadless = true;
        GUI_quitRequested = false;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        guardAgainstHanging();
        drawFrame();
    }
    void TearDown() override {
        messageBoxesWaitHeadless = false;
        SDL_RemoveTimer(guard);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ToolkitFixture::TearDown();
    }

    static std::vector<std::string> lineTitles(const MessageBoxDialog* box) {
        std::vector<std::string> t;
        for (GUI_View* c : box->children)
            if (dynamic_cast<GUI_Button*>(c) == nullptr)
                t.push_back(c->title);
        return t;
    }
    static void pushKey(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        SDL_PushEvent(&e);
    }
    // Where the button of index i of a box with these texts will be, in window points.
    static SDL_Point buttonCentre(const std::string& title, const std::string& text,
                                  const std::vector<std::string>& labels, int i) {
        MessageBoxDialog* probe = openMessageBox(title, text, labels, 0, 0);
        const GUI_Button* b = probe->buttons[size_t(i)];
        const SDL_Point p = {(b->x + b->w / 2) / GUI_scale, (b->y + b->h / 2) / GUI_scale};
        delete probe;
        GUI_modalView = nullptr;
        GUI_postedEvents.clear();
        return p;
    }
    // A click there a little later, once the box has been drawn (only then can it be hit), as
    // from the user's hand: pushed from SDL's timer thread.
    void pushClickSoon(SDL_Point p) {
        clickAt = p;
        SDL_AddTimer(
            80,
            [](Uint32, void* self) -> Uint32 {
                const SDL_Point at = static_cast<MessageBoxTest*>(self)->clickAt;
                SDL_Event down = button(SDL_MOUSEBUTTONDOWN, at.x, at.y);
                SDL_Event up = button(SDL_MOUSEBUTTONUP, at.x, at.y);
                SDL_PushEvent(&down);
                SDL_PushEvent(&up);
                return 0;
            },
            this);
    }
    // A box that nothing answers must not hold the tests: a quit ends it after a while.
    void guardAgainstHanging() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
        guard = SDL_AddTimer(
            5000,
            [](Uint32, void*) -> Uint32 {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return 0;
            },
            nullptr);
    }
    SDL_Point clickAt = {0, 0};
    SDL_TimerID guard = 0;
};

TEST_F(MessageBoxTest, ThaiAndJapaneseLinesAreDrawnWithOurFont) {
    if (!haveTextFont())
        GTEST_SKIP() << "no text font in data/";
    const std::string th = "ส่งออกไม่สำเร็จ", ja = "エクスポートに失敗しました";
    MessageBoxDialog* box = openMessageBox(th, ja + "\nMivoStick", {"ตกลง"}, 0, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GUI_modalView, box);
    EXPECT_EQ(lineTitles(box), (std::vector<std::string>{th, "", ja, "MivoStick"}));
    // Every character has a glyph in the font the box draws with: no empty boxes.
    for (const std::string& s : {th, ja}) {
        for (auto it = s.begin(); it != s.end();) {
            const uint32_t cp = utf8::next(it, s.end());
            EXPECT_TRUE(TTF_GlyphIsProvided32(GUI_Font(0), cp)) << std::hex << cp;
            EXPECT_TRUE(TTF_GlyphIsProvided32(GUI_Font(1), cp)) << std::hex << cp;
        }
    }
    for (GUI_View* c : box->children) {
        if (!c->title.empty()) {
            EXPECT_NE(c->titleTexture, nullptr) << c->title;
        }
    }
    // The title is in the large font, wider than the same text in the body's font.
    int small = 0, h = 0;
    GUI_SizeText(GUI_Font(0), th, &small, &h);
    EXPECT_GT(box->children.front()->titleRect.w, small);
    // Inside the window, over the veil.
    drawFrame();
    EXPECT_GE(box->x, 0);
    EXPECT_LE(box->x + box->w, GUI_drawableWidth);
    EXPECT_EQ(pixel(2, 2).r, 255 - 255 * 107 / 255) << "the window behind is veiled";
}

TEST_F(MessageBoxTest, ButtonsSitInARowAtTheBottomRightInTheirOrder) {
    MessageBoxDialog* box =
        openMessageBox("Design Warning", "Send it anyway?", {"Cancel", "Send Anyway"}, 0, 0);
    ASSERT_EQ(box->buttons.size(), 2u);
    const GUI_Button* cancel = box->buttons[0];
    const GUI_Button* accept = box->buttons[1];
    EXPECT_EQ(cancel->y, accept->y);
    EXPECT_LT(cancel->x + cancel->w, accept->x);
    EXPECT_LE(accept->x + accept->w, box->x + box->w);
    EXPECT_LE(accept->y + accept->h, box->y + box->h);
    const GUI_View* lastLine = box->children[box->children.size() - 3];
    EXPECT_GE(accept->y, lastLine->y + lastLine->h) << "below the text";
    // The default button is the filled one.
    EXPECT_EQ(cancel->bgColor.r, 0x33);
    EXPECT_EQ(accept->bgColor.r, 255);
}

TEST_F(MessageBoxTest, ReturnPressesTheDefaultAndEscapeTheCancellingButton) {
    struct Case {
        SDL_Keycode key;
        int answer;
    };
    for (const Case c : {Case{SDLK_RETURN, 2}, Case{SDLK_KP_ENTER, 2}, Case{SDLK_ESCAPE, 0}}) {
        MessageBoxDialog* box = openMessageBox("t", "x", {"No", "Maybe", "Yes"}, 2, 0);
        key(SDL_GetScancodeFromKey(c.key));
        EXPECT_EQ(box->answer, c.answer);
        EXPECT_TRUE(box->closeRequested);
        key(SDL_SCANCODE_ESCAPE);  // once answered it stays answered
        EXPECT_EQ(box->answer, c.answer);
        drawFrame();  // deletes it
        EXPECT_EQ(GUI_modalView, nullptr);
    }
}

TEST_F(MessageBoxTest, AnOkBoxWaitsForReturn) {
    int rootKeys = 0;
    GUI_TopView->eventHandler = [&](GUI_View*, SDL_Event* e) {
        rootKeys += e->type == SDL_KEYDOWN;
        return false;
    };
    pushKey(SDLK_s);
    pushKey(SDLK_RETURN);
    showMessageBox(MessageKind::Error, "Save Fail", "The folder cannot be written.");
    EXPECT_EQ(rootKeys, 0) << "the window behind got no key";
    drawFrame();
    EXPECT_EQ(GUI_TopView->child_count(), 0) << "the box is gone after the next frame";
}

TEST_F(MessageBoxTest, AQuestionIsAcceptedOnlyByItsButton) {
    const std::string title = "Design Warning", text = "Send it to MivoStick anyway?";
    pushKey(SDLK_RETURN);
    EXPECT_FALSE(askMessageBox(title, text, "Send Anyway", "Cancel")) << "Return cancels";
    drawFrame();
    pushKey(SDLK_ESCAPE);
    EXPECT_FALSE(askMessageBox(title, text, "Send Anyway", "Cancel"));
    drawFrame();
    pushClickSoon(buttonCentre(title, text, {"Cancel", "Send Anyway"}, 1));
    EXPECT_TRUE(askMessageBox(title, text, "Send Anyway", "Cancel"));
    drawFrame();
    pushClickSoon(buttonCentre(title, text, {"Cancel", "Send Anyway"}, 0));
    EXPECT_FALSE(askMessageBox(title, text, "Send Anyway", "Cancel"));
}

TEST_F(MessageBoxTest, AQuitClosesTheBoxAsCancelAndReachesTheMainLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(askMessageBox("t", "x", "Yes", "No"));
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
}

TEST_F(MessageBoxTest, TheSinksStillAnswerForTests) {
    std::vector<std::string> seen;
    messageBoxSink = [&](MessageKind, const std::string& t, const std::string&) {
        seen.push_back(t);
    };
    questionBoxSink = [&](const std::string& t, const std::string&) {
        seen.push_back(t);
        return true;
    };
    showMessageBox(MessageKind::Information, "a", "x");
    EXPECT_TRUE(askMessageBox("b", "x", "Yes", "No"));
    messageBoxSink = nullptr;
    questionBoxSink = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GUI_TopView->child_count(), 0);
}

TEST_F(MessageBoxTest, WithoutADisplayABoxDoesNotWaitForAnAnswerNobodyCanGive) {
    messageBoxesWaitHeadless = false;
    showMessageBox(MessageKind::Error, "Export Fail", "Please check MivoStick connection");
    EXPECT_FALSE(askMessageBox("Design Warning", "Send?", "Send Anyway", "Cancel"));
    // Both are up without holding the program; the later one is the modal view.
    EXPECT_EQ(GUI_TopView->child_count(), 2);
    EXPECT_NE(GUI_modalView, nullptr);
}

}  // namespace
