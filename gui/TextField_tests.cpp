// The text field: UTF-8 editing of Latin and Thai text, focus and capture, filters, password mode.
#include "gui/TextField.h"

#include "gui/FrameRequests.h"
#include "gui/ToolkitTestFixture.h"

#include <utility>
#include <vector>

namespace {

using TextFieldTest = ToolkitFixture;

// "กี่" (consonant, vowel above, tone mark) then "า": two clusters, 3 + 3 + 3 and 3 bytes.
const std::string kGii = "\xE0\xB8\x81\xE0\xB8\xB5\xE0\xB9\x88";
// U+0E32 is not in the combining list, so it starts its own cluster.
const std::string kAa = "\xE0\xB8\xB2";

// One row of the boundary table: from is the start offset, and next and prev are the expected
// nextCluster and prevCluster results.
struct ClusterCase {
    std::string text;
    size_t from;
    size_t next;
    size_t prev;
};

TEST(Utf8Boundaries, ClustersKeepMarksWithTheirBase) {
    // In kGii + kAa the Thai cluster spans 0..9 and kAa spans 9..12. e plus U+0301 takes 1 + 2
    // bytes. 日 takes 3 bytes, so from 4 the next step is 5 and the step back is 1.
    const ClusterCase cases[] = {
        {"abc", 1, 2, 0},
        {kGii + kAa, 0, 9, 0},
        {kGii + kAa, 9, 12, 0},
        {kGii + kAa, 12, 12, 9},
        {"e\xCC\x81x", 0, 3, 0},  // e + combining acute
        {"a\xE6\x97\xA5"
         "b",
         4, 5, 1},            // a, 日, b
        {"x\xFFy", 1, 2, 0},  // a stray byte is one character
    };
    for (const ClusterCase& c : cases) {
        EXPECT_EQ(GUI_Utf8::nextCluster(c.text, c.from), c.next) << c.text << " @" << c.from;
        EXPECT_EQ(GUI_Utf8::prevCluster(c.text, c.from), c.prev) << c.text << " @" << c.from;
    }
    // Offset 6 is the tone mark's lead byte, and prevChar stops there instead of going back to the
    // base.
    EXPECT_EQ(GUI_Utf8::prevChar(kGii, 9), 6u) << "one character back is the tone mark";
    // Offset 3 starts the vowel above, a combining mark, and offset 1 is a continuation byte of
    // the consonant.
    EXPECT_FALSE(GUI_Utf8::isClusterBoundary(kGii, 3));
    EXPECT_FALSE(GUI_Utf8::isClusterBoundary(kGii, 1)) << "inside a character";
    EXPECT_TRUE(GUI_Utf8::isClusterBoundary(kGii + kAa, 9));
    EXPECT_EQ(GUI_Utf8::countChars(kGii + kAa), 4u);
}

GUI_EditText* makeField(const char* text, GUI_EditText::ChangeCallback cb = nullptr) {
    return new GUI_EditText(GUI_TopView, text, 20, 20, 300, 0, GUI_Black, 0, 0, std::move(cb));
}

TEST_F(TextFieldTest, ClickFocusesTakesCaptureAndAClickElsewhereLetsGo) {
    GUI_EditText* f = makeField("abc");
    drawFrame();
    EXPECT_FALSE(f->focused);
    // The press inside takes the focus and the capture and starts SDL text input. The press at
    // 380,280 lies outside and drops all three.
    click(30, 25);
    EXPECT_TRUE(f->focused);
    EXPECT_EQ(GUI_mouseCapture, f);
    EXPECT_TRUE(SDL_IsTextInputActive());
    click(380, 280);
    EXPECT_FALSE(f->focused);
    EXPECT_EQ(GUI_mouseCapture, nullptr);
    move(30, 25);  // the pointer is free again
}

TEST_F(TextFieldTest, FocusMovesBetweenFields) {
    GUI_EditText* a = makeField("a");
    auto* b = new GUI_EditText(GUI_TopView, "b", 20, 100, 300, 0, GUI_Black, 0, 0, nullptr);
    drawFrame();
    click(30, 25);
    // The second field's focus() clears the first one's flag through the capture it takes.
    click(30, 105);
    EXPECT_FALSE(a->focused);
    EXPECT_TRUE(b->focused);
    EXPECT_EQ(GUI_mouseCapture, b);
}

TEST_F(TextFieldTest, TypingLatinAndThaiInsertsAtTheCaret) {
    int changes = 0;
    GUI_EditText* f = makeField("", [&](GUI_EditText*) { ++changes; });
    f->focus();
    // Three typeText calls make three insertions and three changes; caret moves do not count.
    typeText("ab");
    typeText(kGii.c_str());
    EXPECT_EQ(f->get_text(), "ab" + kGii);
    // 2 + 9 bytes.
    EXPECT_EQ(f->cursorPos, 11);
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(f->cursorPos, 2) << "the caret jumps over the whole Thai cluster";
    typeText("X");
    EXPECT_EQ(f->get_text(), "abX" + kGii);
    key(SDL_SCANCODE_RIGHT);
    // Right from 3 jumps the 9-byte cluster to 12.
    EXPECT_EQ(f->cursorPos, 12);
    key(SDL_SCANCODE_HOME);
    EXPECT_EQ(f->cursorPos, 0);
    key(SDL_SCANCODE_END);
    EXPECT_EQ(f->cursorPos, 12);
    EXPECT_EQ(changes, 3);
}

TEST_F(TextFieldTest, BackspaceRemovesWholeCharactersNeverPartOfOne) {
    GUI_EditText* f = makeField("");
    f->focus();
    typeText(("a" + kGii).c_str());
    // Each Backspace removes one character: the tone mark, then the vowel, then the consonant,
    // then "a". The last press on empty text does nothing.
    key(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(f->get_text(), "a\xE0\xB8\x81\xE0\xB8\xB5") << "the tone mark, all three bytes";
    key(SDL_SCANCODE_BACKSPACE);
    key(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(f->get_text(), "a");
    key(SDL_SCANCODE_BACKSPACE);
    key(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(f->get_text(), "");
    EXPECT_EQ(f->cursorPos, 0);
}

TEST_F(TextFieldTest, DeleteRemovesTheClusterAfterTheCaret) {
    GUI_EditText* f = makeField((kGii + kAa).c_str());
    f->focus();
    key(SDL_SCANCODE_HOME);
    key(SDL_SCANCODE_DELETE);
    EXPECT_EQ(f->get_text(), kAa) << "no orphaned vowel or tone mark is left";
    // The second Delete removes kAa, and the third, at the end, changes nothing.
    key(SDL_SCANCODE_DELETE);
    key(SDL_SCANCODE_DELETE);
    EXPECT_EQ(f->get_text(), "");
}

TEST_F(TextFieldTest, KeysGoUnconsumedWithoutFocus) {
    GUI_EditText* f = makeField("abc");
    bool rootSawKey = false;
    GUI_TopView->eventHandler = [&](GUI_View*, SDL_Event* e) {
        rootSawKey = rootSawKey || e->type == SDL_KEYDOWN;
        return false;
    };
    // An unfocused field consumes neither the key nor the text, so the root receives the key.
    key(SDL_SCANCODE_BACKSPACE);
    typeText("x");
    EXPECT_EQ(f->get_text(), "abc");
    EXPECT_TRUE(rootSawKey);
}

TEST_F(TextFieldTest, NumericFieldAcceptsDigitsAndFullStopOnly) {
    GUI_EditText* f = makeField("");
    f->inputFilter = GUI_EditText::FILTER_NUMERIC;
    f->focus();
    // "a" is filtered to nothing and leaves the text alone; "5x" keeps only "5".
    typeText("a");
    typeText("1");
    typeText(".");
    typeText("5x");
    EXPECT_EQ(f->get_text(), "1.5");
}

TEST_F(TextFieldTest, InvalidUtf8InputIsRepaired) {
    GUI_EditText* f = makeField("");
    f->focus();
    typeText("a\xE0\xB8");  // a truncated Thai character
    // The truncated bytes became one U+FFFD character, which a single Backspace removes.
    key(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(f->get_text(), "a");
}

TEST_F(TextFieldTest, PasswordFieldDrawsStarsAndPutsTheCaretAfterThem) {
    if (!haveTextFont())
        GTEST_SKIP() << "no text font in data/";
    GUI_EditText* f = makeField("abc");
    f->set_password_mode(true);
    int starsW = 0, h = 0;
    // The label was rendered from three stars, and the caret at byte 3 measures three stars.
    ASSERT_TRUE(GUI_SizeText(GUI_fonts[0], "***", &starsW, &h));
    EXPECT_EQ(f->titleRect.w, starsW);
    EXPECT_EQ(f->get_text(), "abc");
    EXPECT_EQ(f->cursor_offset_px(), starsW);
}

TEST_F(TextFieldTest, ClickPlacesTheCaretOnClusterBoundaries) {
    if (!haveTextFont())
        GTEST_SKIP() << "no text font in data/";
    const std::string text = kGii + kGii + kGii + "abc";
    GUI_EditText* f = makeField(text.c_str());
    drawFrame();
    const int left = f->x + f->titleRect.x;
    // Sweeps each pixel from the text's left edge to 10 px past its end. Every caret found must
    // lie on a cluster boundary.
    for (int px = left; px < left + f->titleRect.w + 10; ++px) {
        const int pos = f->cursor_for_x(px);
        EXPECT_TRUE(GUI_Utf8::isClusterBoundary(text, static_cast<size_t>(pos))) << px;
    }
    EXPECT_EQ(f->cursor_for_x(left - 20), 0);
    EXPECT_EQ(f->cursor_for_x(left + f->titleRect.w + 20), static_cast<int>(text.size()));
    // A click near the field's right edge lands after the last character.
    click(f->x + f->w - 2, f->y + 5);
    EXPECT_EQ(f->cursorPos, static_cast<int>(text.size()));
}

TEST_F(TextFieldTest, DisabledFieldCannotBeFocused) {
    GUI_EditText* f = makeField("abc");
    // A disabled field unfocuses on a press and never takes the capture.
    f->disable();
    drawFrame();
    click(30, 25);
    EXPECT_FALSE(f->focused);
    EXPECT_EQ(GUI_mouseCapture, nullptr);
}

// ---- selection ----

void keyWith(SDL_Scancode code, Uint16 mod) {
    // Dispatches at once with the given modifiers set.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.keysym.mod = mod;
    GUI_DispatchEvent(&e);
}

TEST_F(TextFieldTest, CtrlASelectsAllAndTypingReplacesIt) {
    int changes = 0;
    GUI_EditText* f = makeField(("ab" + kGii).c_str(), [&](GUI_EditText*) { ++changes; });
    f->focus();
    // Ctrl+A only selects, so no change callback runs.
    keyWith(SDL_SCANCODE_A, KMOD_LCTRL);
    EXPECT_TRUE(f->has_selection());
    EXPECT_EQ(f->selected_text(), "ab" + kGii);
    EXPECT_EQ(changes, 0) << "selecting changes nothing";
    // erase_selection makes no callback, so replacing the selection reports one change.
    typeText(kAa.c_str());
    EXPECT_EQ(f->get_text(), kAa);
    EXPECT_EQ(f->cursorPos, 3);
    EXPECT_FALSE(f->has_selection());
    EXPECT_EQ(changes, 1) << "one change for the replacement, not two";
    // A plain "a" without Ctrl is not a shortcut (its text comes as text input).
    keyWith(SDL_SCANCODE_A, KMOD_NONE);
    EXPECT_FALSE(f->has_selection());
}

// One Shift case: keys with modifiers pressed in turn on a fresh field, then the expected caret
// and selected text.
struct ExtendCase {
    const char* name;
    std::vector<std::pair<SDL_Scancode, Uint16>> keys;
    int caret;
    std::string selected;
};

TEST_F(TextFieldTest, ShiftExtendsOverWholeClusters) {
    // "x" + "กี่" + "า" + "y": clusters at 0, 1, 10, 13, 14.
    const std::string text = "x" + kGii + kAa + "y";
    const SDL_Scancode L = SDL_SCANCODE_LEFT, R = SDL_SCANCODE_RIGHT, H = SDL_SCANCODE_HOME,
                       E = SDL_SCANCODE_END;
    const Uint16 S = KMOD_LSHIFT, N = KMOD_NONE;
    // Shift+Home then Shift+End brings the caret back to the anchor at 14, which clears it. In the
    // row after, Shift+Home leaves anchor 14 and caret 0, and a plain Right goes to the
    // selection's end, 14. In the last row, Left goes to 13, Shift+Left to 10 with anchor 13, and
    // Shift+Right back to 13 clears the anchor; the next Shift+Right starts a new anchor at 13 and
    // ends at 14 with "y".
    const ExtendCase cases[] = {
        {"shift+left from the end", {{L, S}}, 13, "y"},
        {"two shift+left", {{L, S}, {L, S}}, 10, kAa + "y"},
        {"three take the Thai cluster whole", {{L, S}, {L, S}, {L, S}}, 1, kGii + kAa + "y"},
        {"shift+home", {{H, S}}, 0, text},
        {"home then shift+right twice", {{H, N}, {R, S}, {R, S}}, 10, "x" + kGii},
        {"shift+home then shift+end is empty", {{H, S}, {E, S}}, 14, ""},
        {"left collapses to the start", {{H, S}, {R, N}}, 14, ""},
        {"extend back over the anchor", {{L, N}, {L, S}, {R, S}, {R, S}}, 14, "y"},
    };
    for (const ExtendCase& c : cases) {
        GUI_EditText* f = makeField(text.c_str());
        f->focus();
        for (const auto& [code, mod] : c.keys)
            keyWith(code, mod);
        EXPECT_EQ(f->cursorPos, c.caret) << c.name;
        EXPECT_EQ(f->selected_text(), c.selected) << c.name;
        EXPECT_TRUE(GUI_Utf8::isClusterBoundary(text, size_t(f->selection_start()))) << c.name;
        EXPECT_TRUE(GUI_Utf8::isClusterBoundary(text, size_t(f->selection_end()))) << c.name;
        // Unfocusing releases the capture and text input before the field is deleted.
        f->unfocus();
        delete f;
    }
}

TEST_F(TextFieldTest, PlainArrowsLandAtTheSelectionsEnds) {
    GUI_EditText* f = makeField("hello");
    f->focus();
    keyWith(SDL_SCANCODE_A, KMOD_LCTRL);
    keyWith(SDL_SCANCODE_LEFT, KMOD_NONE);
    EXPECT_EQ(f->cursorPos, 0);
    EXPECT_FALSE(f->has_selection());
    keyWith(SDL_SCANCODE_A, KMOD_LCTRL);
    keyWith(SDL_SCANCODE_RIGHT, KMOD_NONE);
    EXPECT_EQ(f->cursorPos, 5);
    EXPECT_FALSE(f->has_selection());
}

TEST_F(TextFieldTest, BackspaceAndDeleteRemoveTheSelection) {
    const SDL_Scancode keys[] = {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_DELETE};
    for (SDL_Scancode k : keys) {
        int changes = 0;
        GUI_EditText* f = makeField(("a" + kGii + "b").c_str(), [&](GUI_EditText*) { ++changes; });
        f->focus();
        // The text is 11 bytes: "a", the 9-byte cluster and "b". Left puts the caret at 10, and
        // Shift+Left selects 1..10.
        keyWith(SDL_SCANCODE_LEFT, KMOD_NONE);   // before "b"
        keyWith(SDL_SCANCODE_LEFT, KMOD_SHIFT);  // select the Thai cluster
        EXPECT_EQ(f->selected_text(), kGii);
        keyWith(k, KMOD_NONE);
        EXPECT_EQ(f->get_text(), "ab") << "the whole cluster and nothing else";
        EXPECT_EQ(f->cursorPos, 1);
        EXPECT_EQ(changes, 1);
        f->unfocus();
        delete f;
    }
}

TEST_F(TextFieldTest, ARefusedKeyKeepsTheSelectionAndAClickDropsIt) {
    GUI_EditText* f = makeField("12.5");
    f->inputFilter = GUI_EditText::FILTER_NUMERIC;
    drawFrame();
    click(30, 25);
    keyWith(SDL_SCANCODE_A, KMOD_LCTRL);
    // "x" is filtered to empty, and insert_text returns before touching the selection; "7" then
    // replaces all of it.
    typeText("x");
    EXPECT_EQ(f->get_text(), "12.5");
    EXPECT_TRUE(f->has_selection());
    typeText("7");
    EXPECT_EQ(f->get_text(), "7");
    keyWith(SDL_SCANCODE_A, KMOD_LCTRL);
    // A press inside the focused field resets the anchor.
    click(30, 25);
    EXPECT_FALSE(f->has_selection());
    f->set_text("new");
    EXPECT_FALSE(f->has_selection());
}

TEST_F(TextFieldTest, TheSelectionIsDrawnBehindTheFocusedText) {
    if (!haveTextFont())
        GTEST_SKIP() << "no text font in data/";
    GUI_EditText* f = makeField("mmmmmmmm");
    f->focus();
    drawFrame();
    const int left = f->x + f->titleRect.x;
    const int midY = f->y + f->h / 2;
    // This pixel lies past the sixth character, outside the selection made below, and is kept for
    // comparison.
    const SDL_Color before = pixel(left + f->offset_px(6) + 1, f->y + 6);
    keyWith(SDL_SCANCODE_HOME, KMOD_NONE);
    // Two Shift+Right steps select the first two characters, 0..2.
    keyWith(SDL_SCANCODE_RIGHT, KMOD_SHIFT);
    keyWith(SDL_SCANCODE_RIGHT, KMOD_SHIFT);
    drawFrame();
    // Inside the selection the white field turns blue; after it, it stays white.
    const SDL_Color inside = pixel(left + f->offset_px(1), f->y + 6);
    EXPECT_LT(inside.r, 230);
    EXPECT_GT(inside.b, inside.r);
    EXPECT_EQ(pixel(left + f->offset_px(6) + 1, f->y + 6), before);
    (void)midY;
    // Unfocused, the selection is gone and not drawn.
    f->unfocus();
    drawFrame();
    // unfocus cleared the anchor, and draw() stops before the tint for an unfocused field.
    EXPECT_EQ(pixel(left + f->offset_px(1), f->y + 6), GUI_White);
}

TEST_F(TextFieldTest, TheFocusedCaretAsksForTheFrameOfItsNextBlink) {
    // At 4300 ms the next whole second is 5000, 700 ms away.
    Uint32 now = 4300;
    GUI_SetClock([&] { return now; });
    GUI_ResetFrameRequests();
    GUI_EditText* f = makeField("abc");
    drawFrame();
    EXPECT_EQ(GUI_IdleTimeout(now), -1) << "an unfocused field asks for nothing";
    f->focus();
    drawFrame();
    EXPECT_EQ(GUI_IdleTimeout(now), 700);
    // Restores the real clock and empties the frame requests for other tests.
    GUI_SetClock(nullptr);
    GUI_ResetFrameRequests();
}

}  // namespace
