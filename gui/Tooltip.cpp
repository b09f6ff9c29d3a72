#include "gui/Tooltip.h"

#include <algorithm>

#include "gui/Draw.h"
#include "gui/Fonts.h"
#include "gui/FrameRequests.h"
#include "gui/Globals.h"
#include "gui/View.h"

namespace {

// Look: dark ink with white text, small font, rounded corners. Sizes in points.
constexpr SDL_Color kBackground = {0x33, 0x31, 0x2E, 0xF0};
constexpr SDL_Color kText = {255, 255, 255, 255};
constexpr int kFontIndex = 2;
constexpr int kPadX = 6, kPadY = 3;
constexpr int kCorner = 3;
constexpr int kBelowPointer = 20;  // clear of the arrow cursor
constexpr int kAbovePointer = 6;

struct Tracker {
    bool pointerIn = false;
    int px = 0, py = 0;                 // pointer, drawable pixels
    const GUI_View* hovered = nullptr;  // compared only, never followed: it may be gone
    std::string text;
    Uint32 since = 0;  // when the pointer came onto `hovered`
    bool suppressed = false;
    // What is on screen.
    bool shown = false;
    SDL_Rect rect = {0, 0, 0, 0};
    // The rendered text, kept while it stays the same.
    SDL_Texture* texture = nullptr;
    SDL_Renderer* textureRenderer = nullptr;  // a texture lives and dies with its renderer
    std::string textureText;
    int tw = 0, th = 0;
};

Tracker tip;

// The view whose hint applies at the point: the front-most view there or its nearest ancestor
// with a hint. Null when there is none.
GUI_View* hintedViewAt(int x, int y) {
    if (GUI_TopView == nullptr)
        return nullptr;
    GUI_View* v = GUI_TopView->hit_test(x, y, true);
    while (v && v->tooltip.empty())
        v = v->parent;
    return v;
}

void hoverOver(GUI_View* v) {
    if (v == tip.hovered && v != nullptr)
        return;
    tip.hovered = v;
    tip.text = v ? v->tooltip : std::string();
    tip.since = GUI_Now();
    tip.suppressed = false;
}

void forgetPointer() {
    tip.pointerIn = false;
    tip.hovered = nullptr;
    tip.text.clear();
    if (tip.shown)
        GUI_RequestRedraw();
    tip.shown = false;
}

void suppress() {
    if (tip.shown)
        GUI_RequestRedraw();
    tip.suppressed = true;
    tip.shown = false;
}

bool renderText() {
    if (tip.textureRenderer != GUI_renderer)
        tip.texture = nullptr;  // went with its renderer
    if (tip.texture && tip.textureText == tip.text)
        return true;
    if (tip.texture)
        SDL_DestroyTexture(tip.texture);
    tip.texture = GUI_RenderText(GUI_Font(kFontIndex), tip.text, kText, &tip.tw, &tip.th);
    tip.textureRenderer = GUI_renderer;
    tip.textureText = tip.text;
    return tip.texture != nullptr;
}

// The hint's rectangle for a pointer at (px, py), kept inside the window.
SDL_Rect placeHint(int px, int py, int w, int h) {
    const int s = GUI_scale;
    const int winW = GUI_drawableWidth, winH = GUI_drawableHeight;
    SDL_Rect r = {px, py + kBelowPointer * s, w, h};
    if (r.x + r.w > winW)
        r.x = px - r.w;
    if (r.y + r.h > winH)
        r.y = py - kAbovePointer * s - r.h;
    r.x = std::clamp(r.x, 0, std::max(0, winW - r.w));
    r.y = std::clamp(r.y, 0, std::max(0, winH - r.h));
    return r;
}

}  // namespace

std::string GUI_TooltipText(const std::string& text, const std::string& shortcut) {
    if (text.empty() || shortcut.empty())
        return text;
    return text + " (" + shortcut + ")";
}

void GUI_SetTooltip(GUI_View* view, const std::string& text, const std::string& shortcut) {
    if (view)
        view->tooltip = GUI_TooltipText(text, shortcut);
}

void GUI_TooltipEvent(const SDL_Event* e) {
    switch (e->type) {
        case SDL_MOUSEMOTION: {
            int x = 0, y = 0;
            GUI_EventPosition(e, &x, &y);
            tip.pointerIn = true;
            tip.px = x;
            tip.py = y;
            // While a button is held (a drag, a pressed button) no hint comes.
            if (e->motion.state != 0) {
                suppress();
                return;
            }
            GUI_View* v = hintedViewAt(x, y);
            if (v != tip.hovered) {
                if (tip.shown)
                    GUI_RequestRedraw();
                tip.shown = false;
                hoverOver(v);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            suppress();
            return;
        case SDL_WINDOWEVENT:
            if (e->window.event == SDL_WINDOWEVENT_LEAVE ||
                e->window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e->window.event == SDL_WINDOWEVENT_HIDDEN)
                forgetPointer();
            return;
        default:
            return;
    }
}

void GUI_DrawTooltip() {
    tip.shown = false;
    if (!tip.pointerIn || tip.hovered == nullptr || tip.suppressed || GUI_renderer == nullptr)
        return;
    // The tree may have changed since the last motion (a view closed, a panel slid away).
    GUI_View* v = hintedViewAt(tip.px, tip.py);
    if (v != tip.hovered) {
        hoverOver(v);
        if (v == nullptr)
            return;
    }
    tip.text = v->tooltip;  // the view may have changed its hint
    const Uint32 now = GUI_Now();
    const Uint32 due = tip.since + GUI_TooltipDelayMs;
    if (static_cast<int32_t>(due - now) > 0) {
        GUI_RequestRedrawAt(due);
        return;
    }
    if (!renderText())
        return;
    const int s = GUI_scale;
    tip.rect = placeHint(tip.px, tip.py, tip.tw + 2 * kPadX * s, tip.th + 2 * kPadY * s);
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    GUI_FillRoundRect(tip.rect.x, tip.rect.y, tip.rect.w, tip.rect.h, kCorner * s, kBackground);
    const SDL_Rect textRect = {tip.rect.x + kPadX * s, tip.rect.y + kPadY * s, tip.tw, tip.th};
    SDL_RenderCopy(GUI_renderer, tip.texture, nullptr, &textRect);
    tip.shown = true;
}

bool GUI_TooltipShown() {
    return tip.shown;
}

std::string GUI_TooltipShownText() {
    return tip.shown ? tip.text : std::string();
}

SDL_Rect GUI_TooltipRect() {
    return tip.shown ? tip.rect : SDL_Rect{0, 0, 0, 0};
}

void GUI_ResetTooltip() {
    if (tip.texture && tip.textureRenderer == GUI_renderer && GUI_renderer)
        SDL_DestroyTexture(tip.texture);
    tip = Tracker();
}
