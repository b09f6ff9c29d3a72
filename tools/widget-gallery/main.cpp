// widget-gallery: shows every toolkit widget in its states, one column per interface language.
//
//   widget-gallery                       interactive window
//   widget-gallery --screenshot out.png  draws a few frames, writes the window to a PNG, exits
//                                        (with a tooltip shown over the Japanese column)
//   widget-gallery --scale 2 ...         pretends to be on a display of twice the density (the
//                                        window gets twice as many pixels for the same points)
//
// Some states (pressed button, open drop-down, focused field) are produced by feeding made-up
// mouse events through the toolkit's dispatch, as a user's clicks would.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui/Button.h"
#include "gui/Dialog.h"
#include "gui/Draw.h"
#include "gui/DropDown.h"
#include "gui/Fonts.h"
#include "gui/FrameRequests.h"
#include "gui/Globals.h"
#include "gui/IconButton.h"
#include "gui/Label.h"
#include "gui/List.h"
#include "gui/Slider.h"
#include "gui/Switch.h"
#include "gui/TextField.h"
#include "gui/ToolBar.h"
#include "gui/Toolkit.h"
#include "gui/Tooltip.h"
#include "gui/View.h"

namespace {

// One set of captions per gallery column, read only by buildColumn and main. The items list feeds
// both that column's drop-down and its list, and tips has exactly one entry per icon button,
// indexed by the same loop counter.
struct Captions {
    const char* language;
    const char* button;
    const char* pressed;
    const char* disabled;
    const char* field;
    const char* greeting;
    const char* choose;
    std::vector<std::string> items;
    const char* dialogText;
    const char* ok;
    struct Tip {
        const char* text;
        const char* shortcut;
    } tips[4];
};

// Index i fills column i, left to right. main also borrows across entries: the balloon shows the
// dialogText of entries 1 and 2, the simple dialog shows entry 0's, and its button takes entry 1's
// ok.
const Captions kCaptions[3] = {
    {"English",
     "Button",
     "Pressed",
     "Disabled",
     "Text field",
     "Hello",
     "Choose a font",
     {"Sans", "Serif", "Script", "---", "Outline", "Bold"},
     "Save changes?",
     "OK",
     {{"Save", "Ctrl+S"}, {"Cut", "Ctrl+X"}, {"Delete the layer", "Delete"}, {"Settings", ""}}},
    {"\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2",
     "\xE0\xB8\x9B\xE0\xB8\xB8\xE0\xB9\x88\xE0\xB8\xA1",
     "\xE0\xB8\x81\xE0\xB8\x94\xE0\xB8\xAD\xE0\xB8\xA2\xE0\xB8\xB9\xE0\xB9\x88",
     "\xE0\xB8\x9B\xE0\xB8\xB4\xE0\xB8\x94\xE0\xB9\x83\xE0\xB8\x8A\xE0\xB9\x89\xE0\xB8\x87\xE0"
     "\xB8\xB2\xE0\xB8\x99",
     "\xE0\xB8\x8A\xE0\xB9\x88\xE0\xB8\xAD\xE0\xB8\x87\xE0\xB8\x82\xE0\xB9\x89\xE0\xB8\xAD\xE0"
     "\xB8\x84\xE0\xB8\xA7\xE0\xB8\xB2\xE0\xB8\xA1",
     "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5\xE0\xB8\x84\xE0"
     "\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A",
     "\xE0\xB9\x80\xE0\xB8\xA5\xE0\xB8\xB7\xE0\xB8\xAD\xE0\xB8\x81\xE0\xB9\x81\xE0\xB8\x9A\xE0"
     "\xB8\x9A\xE0\xB8\xAD\xE0\xB8\xB1\xE0\xB8\x81\xE0\xB8\xA9\xE0\xB8\xA3",
     {"\xE0\xB8\x95\xE0\xB8\xB1\xE0\xB8\xA7\xE0\xB8\x9E\xE0\xB8\xB4\xE0\xB8\xA1\xE0\xB8\x9E\xE0"
      "\xB9\x8C",
      "\xE0\xB8\x95\xE0\xB8\xB1\xE0\xB8\xA7\xE0\xB9\x80\xE0\xB8\x82\xE0\xB8\xB5\xE0\xB8\xA2\xE0"
      "\xB8\x99",
      "\xE0\xB8\xA5\xE0\xB8\xB2\xE0\xB8\xA2\xE0\xB8\xA1\xE0\xB8\xB7\xE0\xB8\xAD", "---",
      "\xE0\xB9\x80\xE0\xB8\xAA\xE0\xB9\x89\xE0\xB8\x99\xE0\xB8\x82\xE0\xB8\xAD\xE0\xB8\x9A",
      "\xE0\xB8\x95\xE0\xB8\xB1\xE0\xB8\xA7\xE0\xB8\xAB\xE0\xB8\x99\xE0\xB8\xB2"},
     "\xE0\xB8\x9A\xE0\xB8\xB1\xE0\xB8\x99\xE0\xB8\x97\xE0\xB8\xB6\xE0\xB8\x81\xE0\xB8\x87\xE0"
     "\xB8\xB2\xE0\xB8\x99\xE0\xB9\x84\xE0\xB8\xAB\xE0\xB8\xA1?",
     "\xE0\xB8\x95\xE0\xB8\x81\xE0\xB8\xA5\xE0\xB8\x87",
     {{"\xE0\xB8\x9A\xE0\xB8\xB1\xE0\xB8\x99\xE0\xB8\x97\xE0\xB8\xB6\xE0\xB8\x81", "Ctrl+S"},
      {"\xE0\xB8\x95\xE0\xB8\xB1\xE0\xB8\x94", "Ctrl+X"},
      {"\xE0\xB8\xA5\xE0\xB8\x9A\xE0\xB9\x80\xE0\xB8\xA5\xE0\xB9\x80\xE0\xB8\xA2\xE0\xB8\xAD\xE0"
       "\xB8\xA3\xE0\xB9\x8C",
       "Delete"},
      {"\xE0\xB8\x95\xE0\xB8\xB1\xE0\xB9\x89\xE0\xB8\x87\xE0\xB8\x84\xE0\xB9\x88\xE0\xB8\xB2",
       ""}}},
    {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
     "\xE3\x83\x9C\xE3\x82\xBF\xE3\x83\xB3",
     "\xE6\x8A\xBC\xE4\xB8\x8B\xE4\xB8\xAD",
     "\xE7\x84\xA1\xE5\x8A\xB9",
     "\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88",
     "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF",
     "\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xB3\xE3\x83\x88\xE3\x82\x92\xE9\x81\xB8\xE6\x8A\x9E",
     {"\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", "\xE6\x98\x8E\xE6\x9C\x9D",
      "\xE6\x89\x8B\xE6\x9B\xB8\xE3\x81\x8D", "---",
      "\xE3\x82\xA2\xE3\x82\xA6\xE3\x83\x88\xE3\x83\xA9\xE3\x82\xA4\xE3\x83\xB3",
      "\xE5\xA4\xAA\xE5\xAD\x97"},
     "\xE5\xA4\x89\xE6\x9B\xB4\xE3\x82\x92\xE4\xBF\x9D\xE5\xAD\x98\xE3\x81\x97\xE3\x81\xBE\xE3"
     "\x81\x99\xE3\x81\x8B?",
     "OK",
     {{"\xE4\xBF\x9D\xE5\xAD\x98", "Ctrl+S"},
      {"\xE5\x88\x87\xE3\x82\x8A\xE5\x8F\x96\xE3\x82\x8A", "Ctrl+X"},
      {"\xE3\x83\xAC\xE3\x82\xA4\xE3\x83\xA4\xE3\x83\xBC\xE3\x82\x92\xE5\x89\x8A\xE9\x99\xA4",
       "Delete"},
      {"\xE8\xA8\xAD\xE5\xAE\x9A", ""}}},
};

// Everything lives in points from here on.
GUI_View* row(GUI_View* parent, int h) {
    // Height is fixed at h and width is -1, the same value main passes for the top and body views.
    // LAYOUT_ROW places the children side by side.
    auto* v = new GUI_View(parent, "row", 0, 0, -1, h, GUI_NoColor);
    v->borderWidth = 0;
    v->draggable = false;
    v->layoutMode = LAYOUT_ROW;
    v->set_margin(4, 0, 4, 0);
    return v;
}

// Width 0 and height 30, with the text colour black on a white background. The same margin on
// every button in a row separates them, and the half-transparent highlightColor is the press tint.
GUI_Button* button(GUI_View* parent, const char* text) {
    auto* b = new GUI_Button(parent, text, 0, 0, 0, 30, GUI_Black, TITLE_CENTER_V, 0, nullptr);
    b->bgColor = GUI_White;
    b->borderWidth = 1;
    b->cornerRadius = 4;
    b->highlightColor = {51, 141, 251, 96};
    b->set_padding(0, 8, 0, 8);
    b->set_margin(0, 6, 0, 0);
    return b;
}

// Pointers to the only widgets that main later drives with made-up events. The views themselves
// stay owned by the tree they were created in.
struct Column {
    GUI_ButtonFontAwesome* icon = nullptr;  // the first, with a tooltip
    GUI_Button* pressed = nullptr;
    GUI_EditText* field = nullptr;
    GUI_Dropdown* dropdown = nullptr;
};

// The index picks each column's variations. The slider value becomes 0.3, 0.5 and 0.7 for indexes
// 0, 1 and 2. Only column 1 gets colour swatches and a chosen item. The list selects item 4 in
// column 2 and item 1 elsewhere.
Column buildColumn(GUI_View* parent, const Captions& c, int index) {
    Column out;
    auto* col = new GUI_View(parent, c.language, 0, 0, 330, -1, GUI_NoColor);
    col->borderWidth = 0;
    col->draggable = false;
    col->layoutMode = LAYOUT_COLUMN;
    col->set_padding(6, 8, 6, 8);

    auto* heading = new GUI_Label(col, c.language, 0, 0, 0, 0, GUI_Black, 0, 1);
    heading->set_margin(0, 0, 4, 0);

    GUI_View* buttons = row(col, 34);
    button(buttons, c.button);
    out.pressed = button(buttons, c.pressed);
    // button returns the new widget, so the third one is disabled in the same statement.
    button(buttons, c.disabled)->disable();

    GUI_View* icons = row(col, 30);
    // The four glyph codes are passed straight to the icon font buttons, one per tip in c.tips.
    const Uint16 glyphs[4] = {0xF0C7, 0xF0C4, 0xF1F8, 0xF013};
    for (int i = 0; i < 4; ++i) {
        auto* ib = new GUI_ButtonFontAwesome(icons, glyphs[i], 0, 0, 38, 26, GUI_Black, 0);
        ib->set_margin(0, 6, 0, 0);
        // Every icon gets a tooltip, and the fourth has an empty shortcut, so both kinds of
        // tooltip are on show.
        GUI_SetTooltip(ib, c.tips[i].text, c.tips[i].shortcut);
        // The first icon is recorded so main can hover it later and bring up its tooltip.
        if (i == 0)
            out.icon = ib;
        // The third icon is drawn in its pressed state without any event.
        if (i == 2)
            ib->pressed = true;
        // The fourth icon shows the non-clickable state.
        if (i == 3)
            ib->clickable = false;
    }

    GUI_View* switches = row(col, 30);
    new GUI_Switch(switches, 0, 0, 39, 24, GUI_White, nullptr);
    auto* on = new GUI_Switch(switches, 0, 0, 39, 24, GUI_White, nullptr);
    on->state = true;
    on->set_margin(0, 0, 0, 10);

    // The start value grows by 0.2 per column, so the three sliders show different fill lengths.
    auto* slider = new GUI_Slider(col, 0, 0, 250, 24, 0.3f + 0.2f * index, 9);
    slider->fillMode = GUI_Slider::FILL_LEFT;
    slider->set_margin(4, 0, 4, 0);

    out.field = new GUI_EditText(col, c.greeting, 0, 0, 250, 0, GUI_Black, 0, 0);
    out.field->set_margin(4, 0, 4, 0);
    // The second field is built from c.field but shown in password mode, so its text is masked.
    auto* password = new GUI_EditText(col, c.field, 0, 0, 250, 0, GUI_Black, 0, 0);
    password->set_password_mode(true);
    password->set_margin(4, 0, 4, 0);

    out.dropdown = new GUI_Dropdown(col, c.choose, c.items, 0, 0, 250, 36, GUI_Black);
    out.dropdown->set_margin(4, 0, 4, 0);
    // The swatch array has 64 entries, but only six are given. Being static, the rest are zero,
    // like the fourth entry.
    if (index == 1) {
        static const SDL_Color swatches[64] = {{230, 40, 40, 255},  {40, 160, 60, 255},
                                               {40, 90, 220, 255},  {0, 0, 0, 0},
                                               {240, 180, 20, 255}, {120, 40, 160, 255}};
        out.dropdown->set_colors(swatches);
        // Item 1 is chosen with false as the second argument, so this column starts with a
        // selection instead of its prompt.
        out.dropdown->select(1, false);
    }

    auto* list = new GUI_List(col, c.items, 0, 0, 250, 100, 25, nullptr, 0);
    list->bgColor = GUI_White;
    list->set_margin(4, 0, 4, 0);
    // Item 4 exists in every column because each items list has six entries.
    list->selectIndex(index == 2 ? 4 : 1);
    // getCell may give no cell, so the flag is set only when one comes back.
    if (GUI_ListCell* cell = list->getCell(2))
        cell->selectable = false;
    return out;
}

// A made-up left-button event goes straight to the toolkit's dispatch, bypassing SDL's queue, so
// its effect is visible by the next drawFrame. The coordinates are in window points, as centreOf
// returns.
void sendButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    GUI_DispatchEvent(&e);
}

// Window points of a view's centre.
SDL_Point centreOf(const GUI_View* v) {
    // GUI_mouseScale is used as a divisor only when positive, and 1 is used otherwise to avoid
    // dividing by zero. For example, with x 100, w 40 and a scale of 2, the x is (100 + 20) / 2 =
    // 60.
    const float m = GUI_mouseScale > 0 ? GUI_mouseScale : 1.0f;
    return {static_cast<int>((v->x + v->w / 2) / m), static_cast<int>((v->y + v->h / 2) / m)};
}

// One frame is drawn. The viewport and clip are reset first so the clear covers the whole window
// and not the last widget's area.
void drawFrame() {
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    SDL_SetRenderDrawColor(GUI_renderer, 100, 149, 237, 255);
    SDL_RenderClear(GUI_renderer);
    // At most one posted toolkit event is delivered per frame, before drawing. This is why main
    // draws several frames before the screenshot.
    if (!GUI_postedEvents.empty()) {
        GUI_PostedEvent p = GUI_postedEvents.front();
        GUI_postedEvents.pop_front();
        SDL_Event e{};
        e.user.type = p.type;
        e.user.code = p.code;
        e.user.data1 = p.data1;
        GUI_DispatchEvent(&e);
    }
    SDL_Event draw{};
    draw.type = GUI_EVENT_DRAW;
    GUI_DispatchEvent(&draw);
}

// The read uses the renderer's output size in pixels, so with --scale 2 the PNG has twice the
// window's points on each side. The surface is created in the same format that is read, so no
// conversion is needed.
bool saveScreenshot(const char* path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(GUI_renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return false;
    // The viewport is reset so that a null rectangle means the whole target and not the last
    // view's area.
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    const bool ok = SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                         s->pitch) == 0 &&
                    IMG_SavePNG(s, path) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

// An unknown argument, or --screenshot or --scale given as the last argument with no value, prints
// the usage and exits with code 2.
int main(int argc, char** argv) {
    const char* screenshot = nullptr;
    int scale = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, and only values from 2 to 4 are applied
            // below.
            scale = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--screenshot out.png] [--scale N]\n", argv[0]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    GUI_Init();
    if (!GUI_CreateWindow()) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetWindowTitle(GUI_window, "MES widget gallery");
    // The order matters here. GUI_scale is set before the fonts are closed and loaded again, and
    // the drawable size is read back from the renderer after the window is resized.
    if (scale > 1 && scale <= 4) {
        // The window keeps its size in points and gets scale times the pixels; the mouse then
        // reports pixels, so no mouse scaling is needed.
        SDL_SetWindowSize(GUI_window, GUI_windowWidth * scale, GUI_windowHeight * scale);
        GUI_scale = scale;
        GUI_mouseScale = 1.0f;
        SDL_GetRendererOutputSize(GUI_renderer, &GUI_drawableWidth, &GUI_drawableHeight);
        GUI_CloseIconFonts();
        GUI_LoadFonts();
    }
    // This runs after any scale change, so the shape textures match the final scale.
    GUI_InitShapeTextures();

    // The column layout stacks the top toolbar, the body of language columns and the status bar in
    // the order they are created.
    GUI_TopView = new GUI_View(nullptr, "Top", 0, 0, -1, -1, {240, 240, 240, 255});
    GUI_TopView->borderWidth = 0;
    GUI_TopView->layoutMode = LAYOUT_COLUMN;
    GUI_TopView->set_margin(0, 0, 0, 0);

    auto* bar = new GUI_ToolBar(GUI_TopView, TOOLBAR_TOP, 44);
    bar->add_label(0, "MES widget gallery", "");
    // add_button returns the new button, so its title colour is set in the same statement.
    bar->add_button("English", "", 1, 0, true)->titleColor = GUI_White;
    bar->add_button("\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2", "", 2, 0, true)->titleColor = GUI_White;
    bar->add_button("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "", 3, ALIGN_RIGHT, true)->titleColor =
        GUI_White;

    auto* body = new GUI_View(GUI_TopView, "body", 0, 0, -1, -1, GUI_NoColor);
    body->borderWidth = 0;
    body->draggable = false;
    body->layoutMode = LAYOUT_ROW;
    Column cols[3];
    for (int i = 0; i < 3; ++i)
        cols[i] = buildColumn(body, kCaptions[i], i);

    auto* status = new GUI_ToolBar(GUI_TopView, TOOLBAR_BOTTOM, 30);
    status->bgColor = {48, 48, 48, 255};
    status->cornerRadius = 8;
    auto* statusLabel = status->add_label(0, "Size 10.0 x 4.2 cm, 1234 stitches", "");
    statusLabel->titleColor = GUI_White;

    // Both dialogs are moved by a distance multiplied by GUI_scale, which keeps them apart from
    // the columns at any --scale value.
    auto* balloon = new BalloonDialog(GUI_TopView, 515, 300, 110);
    balloon->cornerRadius = 8;
    balloon->bgColor = GUI_White;
    balloon->borderWidth = 0;
    balloon->arrowSide = BalloonDialog::ARROW_LEFT;
    balloon->move_by(700 * GUI_scale, 0);
    new GUI_Label(balloon, kCaptions[1].dialogText, 24, 24, 0, 0, GUI_Black, 0, 0);
    new GUI_Label(balloon, kCaptions[2].dialogText, 24, 54, 0, 0, GUI_Black, 0, 0);

    auto* dialog = new SimpleDialog(GUI_TopView, 525, 300, 100);
    dialog->borderWidth = 1;
    dialog->cornerRadius = 6;
    dialog->move_by(340 * GUI_scale, 0);
    dialog->add_label(GUI_Black, 0, kCaptions[0].dialogText);
    GUI_Button* ok = dialog->add_button(kCaptions[1].ok, ALIGN_RIGHT);
    ok->bgColor = GUI_White;
    ok->borderWidth = 1;
    // The layout is run after the label and button are added, so the button's placement uses the
    // final contents.
    dialog->update_layout();

    // Let everything be drawn once, then put some widgets into their interactive states.
    drawFrame();
    // Two frames are drawn before any event, so the positions that centreOf reads come from a
    // drawn layout.
    drawFrame();
    // In each column, only a mouse-down is sent to the Pressed button. Clearing mouseDown and the
    // capture stops that button from taking the clicks sent next to the field and the drop-down.
    for (Column& c : cols) {
        const SDL_Point p = centreOf(c.pressed);
        sendButton(SDL_MOUSEBUTTONDOWN, p.x, p.y);
        c.pressed->mouseDown = false;  // stays drawn pressed
        GUI_mouseCapture = nullptr;
    }
    // Column 1's field gets a full click, and column 2's drop-down gets one that opens it.
    const SDL_Point f = centreOf(cols[1].field);
    sendButton(SDL_MOUSEBUTTONDOWN, f.x, f.y);
    sendButton(SDL_MOUSEBUTTONUP, f.x, f.y);
    const SDL_Point d = centreOf(cols[2].dropdown);
    sendButton(SDL_MOUSEBUTTONDOWN, d.x, d.y);
    sendButton(SDL_MOUSEBUTTONUP, d.x, d.y);
    // The Thai field shows a selection (its text from the caret back to the start), and the
    // pointer rests on the Japanese column's first icon with the tooltip's delay already past.
    cols[1].field->focus();
    // Moving to the end and then back to the start with true selects the whole text, from the
    // caret back to the start.
    cols[1].field->move_end();
    cols[1].field->move_home(true);
    // The frame is drawn after the field changes, before the pointer is moved over the icon.
    drawFrame();
    const SDL_Point icon = centreOf(cols[2].icon);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = icon.x;
    motion.motion.y = icon.y;
    // The pointer rests on the icon through a motion event, with no button pressed.
    GUI_DispatchEvent(&motion);
    // The toolkit clock is moved ahead by the tooltip delay, so the hovered tooltip counts as due
    // at once.
    GUI_SetClock([] { return SDL_GetTicks() + GUI_TooltipDelayMs; });

    if (screenshot) {
        // Forty frames give posted events and animations time to settle. GUI_DrawTooltip draws
        // over each frame.
        for (int i = 0; i < 40; ++i) {
            drawFrame();
            GUI_DrawTooltip();
            // The last frame is not presented, because after SDL_RenderPresent the back buffer's
            // contents are undefined. saveScreenshot therefore reads the frame that was just
            // drawn.
            if (i < 39)
                SDL_RenderPresent(GUI_renderer);
        }
        const bool ok = saveScreenshot(screenshot);
        std::printf("%s %s\n", ok ? "wrote" : "could not write", screenshot);
        GUI_Quit();
        TTF_Quit();
        SDL_Quit();
        return ok ? 0 : 1;
    }
    // Without --screenshot, the toolkit's interactive loop runs until the window closes, and then
    // the textures and libraries are released.
    GUI_Run(false, nullptr);
    GUI_FreeShapeTextures();
    GUI_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
