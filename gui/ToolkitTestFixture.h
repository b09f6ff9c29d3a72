// Test fixture for the widget tests: a hidden window with a software renderer under SDL's dummy
// video driver, the toolkit globals set for a given pixel scale, a root view, the text and icon
// fonts when the font files are there, and helpers that feed made-up SDL events through the
// toolkit's dispatch and read pixels back.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "gui/Draw.h"
#include "gui/Fonts.h"
#include "gui/FrameRequests.h"
#include "gui/Globals.h"
#include "gui/Toolkit.h"
#include "gui/Tooltip.h"
#include "gui/View.h"

// Tests use this fixture through TEST_F. setUpWithScale is protected, so a test can call it again
// to rebuild everything at another scale, because it begins by tearing down whatever the previous
// call built.
class ToolkitFixture : public ::testing::Test {
protected:
    // Window size in points; the drawable is scale times as large.
    static constexpr int kWidth = 400, kHeight = 300;

    // Builds the toolkit at scale 1. ToolkitFixtureScale2 replaces this with scale 2.
    void SetUp() override { setUpWithScale(1); }

    void setUpWithScale(int scale) {
        // Releases any tree, fonts, renderer and window left from an earlier call before new ones
        // are made. When nothing exists yet, every release step is skipped or does nothing.
        tearDownToolkit();
        // The last argument 0 keeps a video driver that is already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // SDL video and SDL_ttf stay initialised for the whole process. tearDownToolkit never
        // quits them, so only the first test pays for the init.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        }
        if (!TTF_WasInit()) {
            ASSERT_EQ(TTF_Init(), 0);
        }
        // The mouse scale equals the integer scale, so event positions given in window points are
        // multiplied into drawable pixels. At scale 2 the window stays 400x300 points and the
        // drawable becomes 800x600.
        GUI_scale = scale;
        GUI_mouseScale = static_cast<float>(scale);
        GUI_windowWidth = kWidth;
        GUI_windowHeight = kHeight;
        GUI_drawableWidth = kWidth * scale;
        GUI_drawableHeight = kHeight * scale;
        // The window is created at the drawable size, so the renderer target has exactly
        // GUI_drawableWidth x GUI_drawableHeight pixels for pixel() to read.
        GUI_window = SDL_CreateWindow("test", 0, 0, GUI_drawableWidth, GUI_drawableHeight,
                                      SDL_WINDOW_HIDDEN);
        ASSERT_NE(GUI_window, nullptr) << SDL_GetError();
        // A software renderer needs no GPU under the dummy driver, and its target can be read back
        // with SDL_RenderReadPixels.
        GUI_renderer = SDL_CreateRenderer(GUI_window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(GUI_renderer, nullptr) << SDL_GetError();
        // Fonts must be opened after GUI_scale is set, because their point sizes are multiplied by
        // it.
        loadFonts();
        // The root view is sized in points, not drawable pixels. A border width of 0 leaves its
        // whole area white.
        GUI_TopView = new GUI_View(nullptr, "Top", 0, 0, kWidth, kHeight, GUI_White);
        GUI_TopView->borderWidth = 0;
    }

    void TearDown() override { tearDownToolkit(); }

    void tearDownToolkit() {
        // Runs while GUI_renderer still exists. GUI_ResetTooltip destroys its cached texture only
        // when it belongs to the current renderer, so calling it after the renderer is gone would
        // skip that step.
        GUI_ResetTooltip();
        // The modal and capture pointers are cleared right after the tree is deleted, because they
        // may point into it.
        delete GUI_TopView;
        GUI_TopView = nullptr;
        GUI_modalView = nullptr;
        GUI_closeModalOnOutsideClick = true;
        GUI_mouseCapture = nullptr;
        GUI_postedEvents.clear();
        GUI_eventHook = nullptr;
        // Cached textures are released before the renderer they were made with is destroyed.
        SDLSmartTexture::clear();
        GUI_FreeShapeTextures();
        // The loop takes each slot by reference so it is set back to null. haveTextFont and
        // haveIconFont then report false until loadFonts runs again.
        for (TTF_Font*& f : GUI_fonts) {
            if (f)
                TTF_CloseFont(f);
            f = nullptr;
        }
        GUI_CloseIconFonts();
        // The null checks cover a SetUp whose ASSERT failed partway, and a first call when nothing
        // has been created.
        if (GUI_renderer)
            SDL_DestroyRenderer(GUI_renderer);
        if (GUI_window)
            SDL_DestroyWindow(GUI_window);
        GUI_renderer = nullptr;
        GUI_window = nullptr;
        GUI_scale = 1;
        GUI_mouseScale = 1.0f;
    }

    // Opens three text sizes (14, 18, 11 points) and three icon sizes (16, 18, 36 points), each
    // multiplied by GUI_scale; at scale 2 the text fonts open at 28, 36 and 22. If a font file is
    // missing, TTF_OpenFont leaves that slot null and the fixture carries on.
    void loadFonts() {
        const std::string text = std::string(MES_SOURCE_DIR) + "/data/NotoSansLatinThaiJP.ttf";
        const std::string icons = std::string(MES_SOURCE_DIR) + "/data/fontawesome-webfont.ttf";
        const int points[3] = {14, 18, 11};
        for (int i = 0; i < 3; ++i)
            GUI_fonts[i] = TTF_OpenFont(text.c_str(), points[i] * GUI_scale);
        const int iconPoints[3] = {16, 18, 36};
        for (int i = 0; i < 3; ++i)
            GUI_iconFonts[i] = TTF_OpenFont(icons.c_str(), iconPoints[i] * GUI_scale);
    }

    // Only slot 0 is checked, since all three slots of each kind come from the same file.
    static bool haveTextFont() { return GUI_fonts[0] != nullptr; }
    static bool haveIconFont() { return GUI_iconFonts[0] != nullptr; }

    // ---- events (positions in window points, as SDL delivers them) ----

    static void send(SDL_Event& e) { GUI_DispatchEvent(&e); }

    // The state is derived from the type: any type other than SDL_MOUSEBUTTONDOWN gets
    // SDL_RELEASED. The click count and window id stay zero.
    static SDL_Event button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static void press(int x, int y) {
        SDL_Event e = button(SDL_MOUSEBUTTONDOWN, x, y);
        send(e);
    }
    static void release(int x, int y) {
        SDL_Event e = button(SDL_MOUSEBUTTONUP, x, y);
        send(e);
    }
    // The motion state stays 0, meaning no button is held. The tooltip code treats any nonzero
    // motion state as a drag and suppresses the hint.
    static void move(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        send(e);
    }
    // The press and release happen at the same point, with no motion event between them.
    static void click(int x, int y) {
        press(x, y);
        release(x, y);
    }
    // The pointer position fields exist only from SDL 2.26 on. With an older SDL, only the amount
    // is sent and x and y are dropped.
    static void wheel(int x, int y, int amount) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = amount;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
#endif
        send(e);
    }
    // The key symbol is looked up from the scancode through SDL's current keymap. Modifiers stay
    // zero, and no key-up event follows.
    static void key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        send(e);
    }
    static void typeText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL_strlcpy cuts the text to the event's fixed buffer and always ends it with a
        // terminator, so a long string arrives truncated.
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        send(e);
    }

    // One draw pass over the whole tree (without presenting, so pixels can be read back).
    static void drawFrame() {
        GUI_BeginFrameRequests(GUI_Now());  // as the loop starts each frame
        // Resetting the viewport and clip rectangle makes the clear cover the whole target. The
        // clear colour differs from the white root, so pixels that no view painted can be told
        // apart.
        SDL_RenderSetViewport(GUI_renderer, nullptr);
        SDL_RenderSetClipRect(GUI_renderer, nullptr);
        SDL_SetRenderDrawColor(GUI_renderer, 100, 149, 237, 255);
        SDL_RenderClear(GUI_renderer);
        SDL_Event e{};
        // The draw event goes straight to dispatch and nothing is presented, so the back buffer
        // still holds the frame for pixel() and darkest().
        e.type = GUI_EVENT_DRAW;
        GUI_DispatchEvent(&e);
    }

    // The pixel at drawable coordinates (x, y) as r, g, b, a.
    static SDL_Color pixel(int x, int y) {
        // A view's drawing may leave a viewport or clip rectangle set. The read rectangle is
        // measured against the viewport, so both are reset before reading.
        SDL_RenderSetViewport(GUI_renderer, nullptr);
        SDL_RenderSetClipRect(GUI_renderer, nullptr);
        Uint32 value = 0;
        const SDL_Rect r = {x, y, 1, 1};
        // One pixel is read as ARGB8888 into a single Uint32 with a pitch of 4 bytes. If the read
        // fails, value stays 0 and the result is rgba(0,0,0,0).
        SDL_RenderReadPixels(GUI_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &value, 4);
        // Unpacking the word 0xFF6495ED gives rgba(100,149,237,255).
        return {static_cast<Uint8>(value >> 16), static_cast<Uint8>(value >> 8),
                static_cast<Uint8>(value), static_cast<Uint8>(value >> 24)};
    }
    // The darkest channel value inside a rectangle (drawable pixels).
    static int darkest(const SDL_Rect& r) {
        // Takes the minimum of r, g and b over every pixel and ignores alpha. Because it starts at
        // 255, an empty rectangle returns 255. Each pixel is a separate readback.
        int best = 255;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                const SDL_Color c = pixel(x, y);
                best = std::min(
                    {best, static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)});
            }
        return best;
    }
};

// Same fixture at scale 2: a drawable of 800x600, fonts at twice their point sizes, and mouse
// positions doubled.
class ToolkitFixtureScale2 : public ToolkitFixture {
protected:
    void SetUp() override { setUpWithScale(2); }
};

// These operators are defined at global scope, next to SDL_Color, so gtest's EXPECT_EQ can compare
// colours and print them on failure.
inline bool operator==(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline bool operator!=(const SDL_Color& a, const SDL_Color& b) {
    return !(a == b);
}
inline std::ostream& operator<<(std::ostream& os, const SDL_Color& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a)
              << ")";
}
