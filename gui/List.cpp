// GUI_List. Sections: construction; rows; selection and scrolling; drawing; events.
#include "gui/List.h"

#include <algorithm>
#include <cmath>

#include "gui/Draw.h"
#include "gui/FrameRequests.h"
#include "gui/Globals.h"
#include "base/Log.h"

namespace {
const SDL_Color kListBackground = {31, 31, 31, 136};
const SDL_Color kListBorder = {31, 31, 31, 255};
const SDL_Color kTrackColor = {64, 64, 64, 227};
const char* const kSeparator = "---";
const int kSeparatorPoints = 10;
const int kDragThreshold = 5;  // pixels
const int kWheelStep = 16;     // pixels per wheel notch

// Copies at most count strings and stops at the first null or empty entry, which is logged. A null
// array gives an empty vector.
std::vector<std::string> copyItems(const char* const* items, int count) {
    std::vector<std::string> out;
    for (int i = 0; items && i < count; ++i) {
        if (!items[i] || !items[i][0]) {
            GUI_LogError("GUI_List::setCells()") << (items[i] ? items[i] : "(null)") << ",";
            break;
        }
        out.emplace_back(items[i]);
    }
    return out;
}
}  // namespace

// ---- construction ----

GUI_List::GUI_List(GUI_View* parent, const char* const* items, int n, int x, int y, int w, int h,
                   int cellH, SelectCallback cb, int font)
    : GUI_List(parent, copyItems(items, n), x, y, w, h, cellH, std::move(cb), font) {}

// The list keeps h in fixedHeight, so a height of 0 makes setCells size the list to its rows.
GUI_List::GUI_List(GUI_View* parent, const std::vector<std::string>& items, int x, int y, int w,
                   int h, int cellH, SelectCallback cb, int font)
    : GUI_View(parent, "List", x, y, w, h, kListBackground, nullptr),
      onSelect(std::move(cb)),
      fixedHeight(h),
      fontIndex(font),
      cellHeight(cellH) {
    borderColor = kListBorder;
    draggable = false;
    setCells(items);
}

// Starts with no rows; each row made later gets a draw callback that hands it to cellDraw.
GUI_List::GUI_List(GUI_View* parent, int x, int y, int w, int h, int cellH, SelectCallback cb,
                   CellDraw draw, int font)
    : GUI_View(parent, "CustomList", x, y, w, h, kListBackground, nullptr),
      onSelect(std::move(cb)),
      cellDraw(std::move(draw)),
      fixedHeight(h),
      fontIndex(font),
      cellHeight(cellH) {
    borderColor = kListBorder;
    draggable = false;
    setCells(std::vector<std::string>());
}

// ---- rows ----

void GUI_List::setCells(const char* const* items, int n) {
    setCells(copyItems(items, n));
}

// Rebuilds the pad and every row from scratch. It hides the list while it works and restores the
// visibility it had before. Like copyItems, it stops at the first empty item.
void GUI_List::setCells(const std::vector<std::string>& items) {
    const bool wasHidden = hidden;
    hide();
    items_.clear();
    for (const std::string& item : items) {
        if (item.empty()) {
            GUI_LogError("GUI_List::setCells()") << item << ",";
            break;
        }
        items_.push_back(item);
    }
    count = static_cast<int>(items_.size());
    int separators = 0;
    for (const std::string& item : items_)
        separators += item == kSeparator;

    const int s = GUI_scale;
    // A cellHeight of 0 means rows of 25 points.
    const int rowH = cellHeight ? cellHeight : 25;
    // With 5 items, one of them a separator, and rows of 25, the pad is 4*25 + 10 = 110 points
    // tall.
    const int padH = (count - separators) * rowH + separators * kSeparatorPoints;
    cells.clear();
    if (pad)
        delete pad;  // its destructor deletes the rows
    // The pad is created in points, at the list's width divided by the scale plus the margins.
    // place_rows later resets its size in pixels from the rows.
    pad = new GUI_View(this, "ScrollPad", 0, 0, w / s + 2 * padMargin, padH, GUI_NoColor);
    pad->draggable = false;
    pad->borderWidth = 0;
    pad->alignFlags = ALIGN_ABSOLUTE;
    scrollTarget = scrollPosition = 0;
    // Only a list made with height 0 follows its rows. 4 rows of 25 at scale 2 give 200 pixels;
    // separators count as full rows here.
    if (fixedHeight == 0)
        h = rowH * count * s;
    update_scrollable();

    int yPoints = 0;
    for (int i = 0; i < count; ++i) {
        // Rows are stacked at a running offset in points, where a separator takes 10 and any other
        // row takes rowH.
        GUI_ListCell* row = make_row(items_[i], yPoints);
        row->tag = i;
        cells.push_back(row);
        yPoints += items_[i] == kSeparator ? kSeparatorPoints : rowH;
        GUI_LogVerbose("") << items_[i] << "," << items_[i][0];
    }
    place_rows();
    if (wasHidden)
        hide();
    else
        show();
}

GUI_ListCell* GUI_List::make_row(const std::string& text, int yPoints) {
    const int s = GUI_scale;
    const bool sep = text == kSeparator;
    // A leading 0x10 byte marks an item but is not shown.
    const std::string shown = sep ? "" : (text[0] == '\x10' ? text.substr(1) : text);
    // The row is created with a width in points of at least 1, then given the pixel width
    // directly.
    auto* row = new GUI_ListCell(pad, shown.c_str(), 0, yPoints, std::max(1, row_width_px() / s),
                                 sep ? kSeparatorPoints : (cellHeight ? cellHeight : 25), GUI_Black,
                                 TITLE_CENTER_V, fontIndex);
    row->w = row_width_px();
    row->list = this;
    row->separator = sep;
    if (cellDraw) {
        row->customDrawn = true;
        // The callback checks cellDraw again at each draw, so clearing cellDraw later stops the
        // custom drawing.
        row->drawCallback = [this](GUI_View* v) {
            if (cellDraw)
                cellDraw(static_cast<GUI_ListCell*>(v));
        };
    }
    return row;
}

void GUI_List::update_scrollable() {
    // The list scrolls only when its rows are taller than the list itself.
    scrollable = pad && h < pad->h;
    GUI_LogVerbose("") << (scrollable ? "GUI_List will scrollable" : "GUI_List not scrollable");
}

// Restacks every row from the top and renumbers its tag to its position. This keeps tags equal to
// indexes after inserts and removals, which selection and row_at rely on.
void GUI_List::place_rows() {
    if (!pad)
        return;
    int total = 0;
    for (GUI_ListCell* row : cells)
        total += row->h;
    pad->h = total;
    pad->w = w + 2 * padMargin * GUI_scale;
    update_scrollable();
    int rowY = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        GUI_ListCell* row = cells[i];
        row->tag = static_cast<int>(i);
        row->w = row_width_px();
        // move_by is relative, so this puts the row at x 0 and y rowY.
        row->move_by(-row->relX, rowY - row->relY);
        row->layout_content();
        rowY += row->h;
    }
}

GUI_ListCell* GUI_List::addCell(const std::string& text) {
    return insertCell(text, addAtTop ? 0 : count);
}

GUI_ListCell* GUI_List::insertCell(const std::string& text, int index) {
    if (text.empty() || !pad)
        return nullptr;
    // Out-of-range indexes clamp: with 3 rows, an index of 9 appends and -2 inserts at the top.
    index = std::clamp(index, 0, count);
    GUI_ListCell* row = make_row(text, 0);
    row->bgColor = GUI_Red;
    cells.insert(cells.begin() + index, row);
    items_.insert(items_.begin() + index, text);
    count = static_cast<int>(cells.size());
    // Shifting the selection keeps the same row selected once rows below the insert point move
    // down.
    if (selectedIndex >= index)
        ++selectedIndex;
    place_rows();
    return row;
}

// Deletes the row's view. It then selects the row that now holds that index, or the last row,
// through selectIndex, which fires onSelect.
void GUI_List::removeCell(int index) {
    if (index < 0 || index >= count)
        return;
    GUI_ListCell* row = cells[index];
    cells.erase(cells.begin() + index);
    items_.erase(items_.begin() + index);
    delete row;
    count = static_cast<int>(cells.size());
    place_rows();
    if (count == 0) {
        selectedIndex = -1;
    } else {
        // The selection is cleared first, so if the row that takes the place is a separator or
        // unselectable, nothing stays selected.
        selectedIndex = -1;
        selectIndex(std::min(index, count - 1));
    }
    // When the pad's bottom has risen above the list's bottom, the pad glides back down. With h
    // 100, pad h 150 and relY -80, the bottom sits at 70, so the target becomes -50.
    if (scrollable && pad->relY < 0 && pad->relY + pad->h < h) {
        scrollPosition = pad->relY;
        scrollTarget = h - pad->h;
    } else if (!scrollable && pad->relY != 0) {
        scrollPosition = pad->relY;
        scrollTarget = 0;
    }
}

// The pad itself stays; it is emptied and moved back to the top without a glide.
void GUI_List::removeAllCells() {
    for (GUI_ListCell* row : cells)
        delete row;
    cells.clear();
    items_.clear();
    count = 0;
    selectedIndex = -1;
    if (pad) {
        pad->h = 0;
        pad->move_by(0, -pad->relY);
    }
    scrollTarget = scrollPosition = 0;
    update_scrollable();
}

GUI_ListCell* GUI_List::getCell(int index) const {
    if (index < 0 || index >= static_cast<int>(cells.size()))
        return nullptr;
    return cells[index];
}

void GUI_List::layout_content() {
    if (!pad)
        return;
    count = static_cast<int>(cells.size());
    place_rows();
    // A list whose rows now fit jumps back to the top and ends any glide.
    if (!scrollable) {
        pad->move_by(0, -pad->relY);
        scrollTarget = scrollPosition = 0;
    }
}

// ---- selection and scrolling ----

void GUI_List::scroll_into_view(const GUI_ListCell* row) {
    if (!pad)
        return;
    // Both edges are measured from the list's top. The target moves the pad just enough to show
    // the whole row: a row at 120 with height 25 in a list of 100 gives a target of -45.
    const int rowTop = pad->relY + row->relY;
    const int rowBottom = rowTop + row->h;
    scrollPosition = pad->relY;
    if (rowBottom > h)
        scrollTarget = pad->relY - (rowBottom - h);
    else if (rowTop < 0)
        scrollTarget = pad->relY - rowTop;
    else
        scrollTarget = pad->relY;
}

// Separators, unselectable rows and out-of-range indexes are ignored, and then no callback fires.
void GUI_List::selectIndex(int index) {
    if (index < 0 || index >= count)
        return;
    GUI_ListCell* row = cells[index];
    if (row->separator || !row->selectable)
        return;
    selectedIndex = index;
    scroll_into_view(row);
    if (onSelect) {
        // The callback and the title are copied before the call, so the callback may replace
        // onSelect or the rows without invalidating what it was given.
        SelectCallback cb = onSelect;
        const std::string text = row->title;
        cb(this, text.c_str(), index);
    }
}

// Sets the selection without checks and without calling onSelect; an index that matches no tag
// highlights nothing.
void GUI_List::showIndex(int index) {
    selectedIndex = index;
    if (index >= 0 && index < count)
        scroll_into_view(cells[index]);
}

// Keeps the pad's bottom at or below the list's bottom, and then its top at or above the list's
// top. For a pad shorter than the list, the second rule wins and puts the top at 0. Any glide ends
// here.
void GUI_List::clamp_pad() {
    if (!pad)
        return;
    int top = pad->relY;
    if (top + pad->h < h)
        top = h - pad->h;  // bottom not above the list's bottom
    if (top > 0)
        top = 0;  // top not below the list's top
    pad->move_by(0, top - pad->relY);
    scrollTarget = scrollPosition = pad->relY;
}

GUI_ListCell* GUI_List::row_at(int mx, int my) const {
    if (!pad)
        return nullptr;
    // Rows outside the list's rectangle are scrolled away and cannot be hit.
    if (mx < x || mx >= x + w || my < y || my >= y + h)
        return nullptr;
    // The hit may land on a child of a row, so it is mapped back to the row that contains it.
    GUI_View* v = pad->hit_test(mx, my, true);
    for (GUI_ListCell* row : cells)
        if (v && v->is_descendant_of(row))
            return row;
    return nullptr;
}

// ---- drawing ----

void GUI_List::draw() {
    if (!is_visible())
        return;
    if (pad && scrollTarget != scrollPosition) {
        // Each frame moves one tenth of the remaining distance, rounded away from zero so every
        // step is at least 1 pixel. A remaining 45 moves 5, then 40 moves 4, and the last frames
        // move 1.
        const double d = (scrollTarget - scrollPosition) * 0.1;
        const int step = static_cast<int>(d > 0 ? std::ceil(d) : std::floor(d));
        pad->move_by(0, step);
        scrollPosition += step;
        // The glide goes on without events: ask for frames until it has arrived.
        if (scrollTarget != scrollPosition)
            GUI_RequestRedraw();
    }
    GUI_View::draw();
    for (GUI_ListCell* row : cells)
        row->selected = row->tag == selectedIndex;
    if (scrollable && pad) {
        const int s = GUI_scale;
        GUI_FillRect(w - 8 * s, 0, 8 * s, h, kTrackColor);
        const int range = pad->h - h;
        // The thumb's offset is proportional to the scroll: at h 200, a range of 100 and an offset
        // of 50, it sits at 100.
        int thumbY =
            range > 0 ? static_cast<int>(std::abs(pad->y - y) / static_cast<double>(range) * h) : s;
        // The clamp keeps the thumb, 24 points tall, inside the track with one point to spare; at
        // scale 2 with h 200, the most is 150.
        thumbY = std::clamp(thumbY, s, std::max(s, h - s - 24 * s));
        GUI_FillRoundRect(w - s - 6 * s, thumbY, 6 * s, 24 * s, 3 * s - 1, GUI_Grey);
    }
}

// ---- events ----

bool GUI_List::handle_event(SDL_Event* e) {
    // Draw events reach the base class even when the list is disabled or hidden.
    if (e->type == GUI_EVENT_DRAW)
        return GUI_View::handle_event(e);
    if (!is_enabled() || !is_visible())
        return false;
    int mx = 0, my = 0;
    switch (e->type) {
        case SDL_MOUSEBUTTONDOWN: {
            GUI_EventPosition(e, &mx, &my);
            pressTime = SDL_GetTicks();
            lastX = pressX = mx;
            lastY = pressY = my;
            pressed = true;
            // Capturing the mouse lets moves and the release outside the list still come here.
            if (scrollable || noHover)
                GUI_mouseCapture = this;
            if (GUI_ListCell* row = row_at(mx, my)) {
                // A press only highlights a row; onSelect fires on release.
                if (!row->separator && row->selectable)
                    selectedIndex = row->tag;
                GUI_LogNotice("selectedIndex") << selectedIndex << " ," << row->title;
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            GUI_EventPosition(e, &mx, &my);
            // A move of more than 5 pixels from the press in either axis turns the press into a
            // drag that scrolls.
            if (pressed && scrollable &&
                (std::abs(mx - pressX) > kDragThreshold ||
                 std::abs(my - pressY) > kDragThreshold)) {
                pressed = false;
                scrolling = true;
            }
            if (scrolling) {
                // The pad follows the pointer's change since the last move event.
                if (pad)
                    pad->move_by(0, my - lastY);
                clamp_pad();
                lastX = mx;
                lastY = my;
                return true;
            }
            if (!noHover) {
                if (GUI_ListCell* row = row_at(mx, my))
                    if (!row->separator && row->selectable)
                        selectedIndex = row->tag;
            }
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            GUI_EventPosition(e, &mx, &my);
            scrolling = false;
            if (GUI_mouseCapture == this)
                GUI_mouseCapture = nullptr;
            // A release within 5 pixels of the press counts as a tap.
            const bool still =
                std::abs(mx - pressX) <= kDragThreshold && std::abs(my - pressY) <= kDragThreshold;
            const bool wasPressed = pressed;
            pressed = false;
            // A list that cannot scroll selects on release even after the pointer moved.
            if (wasPressed && (still || !scrollable)) {
                if (GUI_ListCell* row = row_at(mx, my)) {
                    selectIndex(row->tag);
                    return true;
                }
            }
            return false;
        }
        case SDL_MOUSEWHEEL: {
            // Only the list under the pointer scrolls.
#if SDL_VERSION_ATLEAST(2, 26, 0)
            mx = static_cast<int>(e->wheel.mouseX * GUI_mouseScale);
            // Wheel positions are scaled by GUI_mouseScale to match the views' pixel coordinates.
            my = static_cast<int>(e->wheel.mouseY * GUI_mouseScale);
#else
            SDL_GetMouseState(&mx, &my);
            mx = static_cast<int>(mx * GUI_mouseScale);
            my = static_cast<int>(my * GUI_mouseScale);
#endif
            // Breaking here hands the event to the base class and returns false.
            if (!hit_test(mx, my, false))
                break;
            int amount = e->wheel.y;
            if (e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                amount = -amount;
            // One notch moves the pad 16 pixels times the mouse scale, so 32 at a scale of 2.
            if (pad)
                pad->move_by(0, static_cast<int>(kWheelStep * amount * GUI_mouseScale));
            clamp_pad();
            return true;
        }
        default:
            break;
    }
    GUI_View::handle_event(e);
    return false;
}
