/*
 * Edits one line of UTF-8 text and finds character and cluster boundaries for the caret. The
 * GUI_Utf8 helpers decode with utf8cpp: a stray byte counts as one character, and a cluster is a
 * character plus the combining marks after it. GUI_EditText keeps the real text in title and two
 * byte offsets, cursorPos and selectionAnchor. Every edit that changes the text goes through
 * changed(), which re-renders through refresh() and then calls onChange. Focus takes
 * GUI_mouseCapture and starts SDL text input. draw() tints the selection and asks the frame loop
 * for the frame at which the caret next blinks.
 */
#include "gui/TextField.h"

#include <utf8.h>

#include <algorithm>

#include "gui/Draw.h"
#include "gui/Fonts.h"
#include "gui/FrameRequests.h"
#include "gui/Globals.h"

// ---- character and cluster boundaries ----

namespace GUI_Utf8 {

namespace {
// The code point at pos, or 0xFFFFFFFF for an invalid or truncated sequence.
uint32_t codePointAt(const std::string& s, size_t pos) {
    auto it = s.begin() + static_cast<std::ptrdiff_t>(pos);
    uint32_t cp = 0;
    // An invalid sequence is not a combining mark, so it always starts a cluster of its own.
    if (utf8::internal::validate_next(it, s.end(), cp) != utf8::internal::UTF8_OK)
        return 0xFFFFFFFFu;
    return cp;
}

// Bytes of the form 10xxxxxx continue a multi-byte sequence.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

// Outside Thai, the combining diacritical marks at U+0300–U+036F and the variation selectors at
// U+FE00–U+FE0F count as marks. U+200D, the zero width joiner, counts too, so it stays with the
// character before it.
bool isCombiningMark(uint32_t cp) {
    // Thai vowels above and below, the Phinthu, Maitaikhu, tone marks and other signs.
    if (cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E))
        return true;
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x3099 ||
           cp == 0x309A || cp == 0x200D;
}

// A pos at or past the end returns the end, so forward loops always stop.
size_t nextChar(const std::string& s, size_t pos) {
    if (pos >= s.size())
        return s.size();
    auto it = s.begin() + static_cast<std::ptrdiff_t>(pos);
    uint32_t cp = 0;
    if (utf8::internal::validate_next(it, s.end(), cp) == utf8::internal::UTF8_OK)
        return static_cast<size_t>(it - s.begin());
    return pos + 1;  // a stray byte is a character of its own
}

size_t prevChar(const std::string& s, size_t pos) {
    if (pos == 0)
        return 0;
    pos = std::min(pos, s.size());
    // Back over at most three continuation bytes to a lead byte whose sequence ends at pos.
    size_t start = pos - 1;
    // Example: in the Thai "กี่" at pos 9, bytes 8 and 7 are continuation bytes and byte 6 is a
    // lead byte whose sequence ends at 9, so 6 is returned.
    while (start > 0 && pos - start < 4 && isContinuation(static_cast<unsigned char>(s[start])))
        --start;
    // When no lead byte's sequence ends exactly at pos, the byte before pos is stray and is a
    // character of its own.
    if (nextChar(s, start) == pos)
        return start;
    return pos - 1;
}

bool isClusterBoundary(const std::string& s, size_t pos) {
    if (pos == 0 || pos >= s.size())
        return true;
    // A continuation byte inside a valid sequence is never a boundary.
    if (isContinuation(static_cast<unsigned char>(s[pos])) && prevChar(s, pos) != pos &&
        nextChar(s, prevChar(s, pos)) != pos)
        return false;
    return !isCombiningMark(codePointAt(s, pos));
}

// Steps over one character and then over each combining mark after it, so Delete and Right never
// leave marks behind.
size_t nextCluster(const std::string& s, size_t pos) {
    pos = nextChar(s, pos);
    while (pos < s.size() && isCombiningMark(codePointAt(s, pos)))
        pos = nextChar(s, pos);
    return pos;
}

// Steps back one character, and keeps stepping while it stands on a mark, so it lands on the base.
// Example: "e", U+0301, "x" from 3: back to 1, a mark, then to 0.
size_t prevCluster(const std::string& s, size_t pos) {
    pos = prevChar(s, pos);
    while (pos > 0 && isCombiningMark(codePointAt(s, pos)))
        pos = prevChar(s, pos);
    return pos;
}

// Counts characters, with a stray byte counting as one; password mode draws one star for each.
size_t countChars(const std::string& s) {
    size_t n = 0;
    for (size_t p = 0; p < s.size(); p = nextChar(s, p))
        ++n;
    return n;
}

}  // namespace GUI_Utf8

// ---- the field ----

using namespace GUI_Utf8;

namespace {
// The selection's tint over the text: the toolkit blue, see-through.
constexpr SDL_Color kSelectionTint = {51, 141, 251, 90};
}  // namespace

GUI_EditText::GUI_EditText(GUI_View* parent, const char* text, int x, int y, int w, int h,
                           SDL_Color textColor, int textAlign, int fontIndex, ChangeCallback cb)
    : GUI_Label(parent, "", x, y, w, h, textColor, textAlign, fontIndex), onChange(std::move(cb)) {
    // An empty field keeps the size of one character.
    int sw = 0, sh = 0;
    // If the font cannot measure a space, the minimum size stays as the label set it.
    if (GUI_SizeText(GUI_Font(fontIndex), " ", &sw, &sh)) {
        minWidth = sw;
        minHeight = sh;
    }
    set_text(text ? text : "");
    bgColor = GUI_White;
    borderWidth = 1;
    padding[0] = padding[1] = padding[2] = padding[3] = 5;
    layout_content();
}

// focus() started text input, so a focused field that goes away stops it.
GUI_EditText::~GUI_EditText() {
    if (focused)
        SDL_StopTextInput();
}

// In password mode this returns one '*' for each character in the first bytes, so pixel offsets
// and the caret follow the stars rather than the hidden text.
std::string GUI_EditText::display_text(size_t bytes) const {
    bytes = std::min(bytes, title.size());
    if (!passwordMode)
        return title.substr(0, bytes);
    return std::string(countChars(title.substr(0, bytes)), '*');
}

// The label is given the displayed form, and title is restored afterwards so it keeps the real
// text instead of stars. A font of -1 keeps the current font.
void GUI_EditText::refresh() {
    const std::string text = title;
    GUI_Label::set_title(display_text(text.size()), -1);
    title = text;
}

// Re-renders, then calls onChange through a copy so that a handler may replace it.
void GUI_EditText::changed() {
    refresh();
    if (onChange) {
        ChangeCallback cb = onChange;
        cb(this);
    }
}

void GUI_EditText::set_text(const std::string& text) {
    // Keep the text valid UTF-8 so that every caret step lands on a character.
    std::string clean;
    // utf8cpp's replace_invalid puts U+FFFD in place of each bad sequence, so a truncated
    // character becomes one whole character.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(clean));
    title = clean;
    // The caret goes to the end and the selection is dropped; onChange is not called.
    cursorPos = static_cast<int>(title.size());
    selectionAnchor = -1;
    refresh();
}

void GUI_EditText::set_title(const std::string& text, int font) {
    if (font >= 0)
        fontIndex = font;
    set_text(text);
}

// Only the display changes; no callback runs.
void GUI_EditText::set_password_mode(bool on) {
    passwordMode = on;
    refresh();
}

namespace {
// Negative offsets become 0 and offsets past the end become the length, so substr and erase stay
// in range.
size_t clampedOffset(int pos, const std::string& text) {
    return std::min(static_cast<size_t>(std::max(pos, 0)), text.size());
}
}  // namespace

// An anchor equal to the caret selects nothing.
bool GUI_EditText::has_selection() const {
    return selectionAnchor >= 0 && selectionAnchor != cursorPos;
}

int GUI_EditText::selection_start() const {
    return has_selection() ? std::min(selectionAnchor, cursorPos) : cursorPos;
}

int GUI_EditText::selection_end() const {
    return has_selection() ? std::max(selectionAnchor, cursorPos) : cursorPos;
}

std::string GUI_EditText::selected_text() const {
    const size_t from = clampedOffset(selection_start(), title);
    const size_t to = clampedOffset(selection_end(), title);
    return title.substr(from, to - from);
}

// The text does not change, so nothing is re-rendered and onChange is not called.
void GUI_EditText::select_all() {
    selectionAnchor = 0;
    cursorPos = static_cast<int>(title.size());
}

// Clears the anchor even when nothing was selected. Callers call changed() themselves, so a
// replacement reports one change, not two.
bool GUI_EditText::erase_selection() {
    if (!has_selection()) {
        selectionAnchor = -1;
        return false;
    }
    const size_t from = clampedOffset(selection_start(), title);
    const size_t to = clampedOffset(selection_end(), title);
    title.erase(from, to - from);
    cursorPos = static_cast<int>(from);
    selectionAnchor = -1;
    return true;
}

void GUI_EditText::insert_text(const std::string& input) {
    std::string clean;
    utf8::replace_invalid(input.begin(), input.end(), std::back_inserter(clean));
    // The numeric filter keeps ASCII digits and '.' byte by byte. Each byte of a multi-byte
    // character is 0x80 or above and is dropped, so no partial character is left.
    if (inputFilter == FILTER_NUMERIC) {
        std::string digits;
        for (char c : clean)
            if ((c >= '0' && c <= '9') || c == '.')
                digits += c;
        clean = digits;
    }
    // A key the filter refuses leaves the selection alone.
    if (clean.empty())
        return;
    erase_selection();
    const size_t at = clampedOffset(cursorPos, title);
    title.insert(at, clean);
    // The caret ends up just after the inserted text.
    cursorPos = static_cast<int>(at + clean.size());
    changed();
}

// Deletes one character back rather than a cluster, so a tone mark can be removed alone. At offset
// 0 nothing changes and no callback runs.
void GUI_EditText::delete_backward() {
    if (erase_selection()) {
        changed();
        return;
    }
    const size_t at = clampedOffset(cursorPos, title);
    const size_t from = prevChar(title, at);
    if (from == at)
        return;
    title.erase(from, at - from);
    cursorPos = static_cast<int>(from);
    changed();
}

// Removes the whole cluster after the caret and leaves the caret where it is. At the end of the
// text nothing happens.
void GUI_EditText::delete_forward() {
    if (erase_selection()) {
        changed();
        return;
    }
    const size_t at = clampedOffset(cursorPos, title);
    const size_t to = nextCluster(title, at);
    if (to == at)
        return;
    title.erase(at, to - at);
    changed();
}

// With extend, the first move plants the anchor at the old caret and later moves keep it; without
// extend the selection goes. A caret that returns to the anchor clears it, so the next Shift move
// starts a new selection from there.
void GUI_EditText::move_to(size_t to, bool extend) {
    if (extend && selectionAnchor < 0)
        selectionAnchor = cursorPos;
    if (!extend)
        selectionAnchor = -1;
    cursorPos = static_cast<int>(to);
    if (selectionAnchor == cursorPos)
        selectionAnchor = -1;
}

void GUI_EditText::move_left(bool extend) {
    // Without Shift, Left from a selection lands at its start.
    if (!extend && has_selection())
        return move_to(static_cast<size_t>(selection_start()), false);
    move_to(prevCluster(title, clampedOffset(cursorPos, title)), extend);
}

void GUI_EditText::move_right(bool extend) {
    if (!extend && has_selection())
        return move_to(static_cast<size_t>(selection_end()), false);
    move_to(nextCluster(title, clampedOffset(cursorPos, title)), extend);
}

void GUI_EditText::move_home(bool extend) {
    move_to(0, extend);
}

void GUI_EditText::move_end(bool extend) {
    move_to(title.size(), extend);
}

// Taking GUI_mouseCapture from another view clears that view's focused flag, which is how focus
// passes from one field to the next.
void GUI_EditText::focus() {
    if (focused)
        return;
    focused = true;
    if (GUI_mouseCapture && GUI_mouseCapture != this)
        GUI_mouseCapture->focused = false;
    GUI_mouseCapture = this;
    SDL_StartTextInput();
}

// The capture is released even when the field is not focused. The rest runs only for a focused
// field and also drops the selection.
void GUI_EditText::unfocus() {
    if (GUI_mouseCapture == this)
        GUI_mouseCapture = nullptr;
    if (!focused)
        return;
    focused = false;
    selectionAnchor = -1;
    SDL_StopTextInput();
}

// Measures the displayed text up to bytePos, so in password mode it gives the width of the stars.
// Offsets of 0 and below give 0.
int GUI_EditText::offset_px(int bytePos) const {
    if (bytePos <= 0)
        return 0;
    int tw = 0, th = 0;
    GUI_SizeText(GUI_Font(fontIndex), display_text(static_cast<size_t>(bytePos)), &tw, &th);
    return tw;
}

int GUI_EditText::cursor_offset_px() const {
    return offset_px(cursorPos);
}

// Walks the text cluster by cluster and returns the start of the first cluster whose right edge
// lies more than 4 px right of px. Example: if a cluster ends 20 px from the left edge, a click at
// 17 px lands after it and one at 15 px lands before it. Past the text, the end is returned.
int GUI_EditText::cursor_for_x(int px) const {
    // Puts left in the same coordinates as px: the view's x plus the text rectangle's x, or plus
    // the left padding while no text is rendered.
    const int left = x + (titleTexture ? titleRect.x : padding[3] * GUI_scale);
    TTF_Font* font = GUI_Font(fontIndex);
    for (size_t pos = 0; pos < title.size();) {
        const size_t next = nextCluster(title, pos);
        int tw = 0, th = 0;
        GUI_SizeText(font, display_text(next), &tw, &th);
        if (left + tw > px + 4)
            return static_cast<int>(pos);
        pos = next;
    }
    return static_cast<int>(title.size());
}

void GUI_EditText::draw() {
    if (!is_visible())
        return;
    GUI_Label::draw();
    if (!focused)
        return;
    const int s = GUI_scale;
    const int left = titleTexture ? titleRect.x : padding[3] * s;
    // The tint runs from the selection's start to its end, over the rendered text, across the
    // field's height less the top and bottom padding.
    if (has_selection()) {
        const int x0 = left + offset_px(selection_start());
        const int x1 = left + offset_px(selection_end());
        GUI_FillRect(x0, padding[0] * s, x1 - x0, h - (padding[0] + padding[2]) * s,
                     kSelectionTint);
    }
    // The caret shows during odd seconds; the loop is asked for the frame of the next change.
    const Uint32 now = GUI_Now();
    // Example: at 4300 ms the request is for 5000, and second 4 is even, so the caret stays hidden
    // until then.
    GUI_RequestRedrawAt((now / 1000 + 1) * 1000);
    if ((now / 1000) % 2 == 0)
        return;
    const int cx = left + cursor_offset_px();
    GUI_DrawLine(cx, padding[0] * s, cx, h - padding[2] * s, borderColor);
}

bool GUI_EditText::handle_event(SDL_Event* e) {
    if (!is_visible())
        return false;
    if (e->type == GUI_EVENT_DRAW)
        return GUI_View::handle_event(e);
    int mx = 0, my = 0;
    switch (e->type) {
        case SDL_MOUSEBUTTONDOWN: {
            GUI_EventPosition(e, &mx, &my);
            const bool inside = hit_test(mx, my, true) != nullptr;
            if (!is_enabled() || !inside) {
                // A press elsewhere ends the focus and goes on to whatever is under it.
                unfocus();
                return false;
            }
            // A press inside focuses the field, puts the caret on a cluster boundary near the
            // pointer and drops any selection.
            focus();
            cursorPos = cursor_for_x(mx);
            selectionAnchor = -1;
            return true;
        }
        // Releasing outside a focused field also ends the focus.
        case SDL_MOUSEBUTTONUP:
            GUI_EventPosition(e, &mx, &my);
            if (focused && !hit_test(mx, my, true))
                unfocus();
            return false;
        // Motion is neither consumed nor passed to the base view.
        case SDL_MOUSEMOTION:
            return false;
        // Text input and keys are taken only while the field is focused; otherwise they fall
        // through to the base view and are not consumed.
        case SDL_TEXTINPUT:
            if (!focused)
                break;
            insert_text(e->text.text);
            return true;
        case SDL_KEYDOWN:
            if (!focused)
                break;
            handle_key(e->key.keysym);
            return true;  // every key belongs to the focused field
        default:
            break;
    }
    GUI_View::handle_event(e);
    return false;
}

bool GUI_EditText::handle_key(const SDL_Keysym& key) {
    // The GUI key, Command on macOS, counts as Ctrl, so either one with A selects all.
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (key.scancode) {
        case SDL_SCANCODE_A:
            // A plain A is ignored here, because its character arrives as text input.
            if (!ctrl)
                return false;
            select_all();
            return true;
        case SDL_SCANCODE_BACKSPACE:
            delete_backward();
            return true;
        case SDL_SCANCODE_DELETE:
            delete_forward();
            return true;
        case SDL_SCANCODE_LEFT:
            move_left(shift);
            return true;
        case SDL_SCANCODE_RIGHT:
            move_right(shift);
            return true;
        case SDL_SCANCODE_HOME:
            move_home(shift);
            return true;
        case SDL_SCANCODE_END:
            move_end(shift);
            return true;
        default:
            return false;
    }
}
