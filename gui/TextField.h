// GUI_EditText: a one-line UTF-8 text field. A click focuses it (taking GUI_mouseCapture and
// starting SDL text input) and places the caret; a click elsewhere ends the focus.
//
// The caret is a byte offset that always lies on a character boundary, and never between a base
// character and the combining marks that follow it (Thai vowels above and below, tone marks):
// Left, Right, Home, End and clicks move over whole clusters. Backspace deletes the one character
// before the caret, so a Thai tone mark can be retyped without its consonant; Delete removes the
// whole cluster after the caret.
//
// Selection: Ctrl+A selects all; Shift with Left, Right, Home or End extends the selection from
// where it started (the anchor) to the caret, over whole clusters too, so a selection never
// separates a letter from its marks. Typing, Backspace and Delete replace or remove the selected
// text; Left and Right without Shift go to its start or end; a click or set_text drops it. The
// selection is drawn as a tint over the text while the field has the focus.
#pragma once

#include <functional>
#include <string>

#include "gui/Label.h"

class GUI_EditText : public GUI_Label {
public:
    using ChangeCallback = std::function<void(GUI_EditText*)>;
    enum { FILTER_ANY = 0, FILTER_NUMERIC = 1 };  // numeric: digits and "."

    // Positions and sizes in points.
    GUI_EditText(GUI_View* parent, const char* text, int x, int y, int w, int h,
                 SDL_Color textColor, int textAlign, int fontIndex,
                 ChangeCallback onChange = nullptr);
    ~GUI_EditText() override;

    // Replaces the text (the caret goes to its end); no change callback.
    void set_text(const std::string& text);
    const std::string& get_text() const { return title; }
    void set_password_mode(bool on);
    // The same as set_text (fontIndex ≥ 0 also changes the font).
    void set_title(const std::string& text, int fontIndex = -1) override;

    void draw() override;
    bool handle_event(SDL_Event* e) override;

    // Editing operations, also used by the key handling. Each re-renders the text and calls the
    // change callback when the text changed.
    // insert_text replaces the selection; the deletions remove it when there is one.
    void insert_text(const std::string& utf8);
    void delete_backward();  // Backspace
    void delete_forward();   // Delete
    // extend: move the caret and keep the anchor (Shift held); otherwise the selection goes.
    void move_left(bool extend = false);
    void move_right(bool extend = false);
    void move_home(bool extend = false);
    void move_end(bool extend = false);

    void select_all();
    void clear_selection() { selectionAnchor = -1; }
    bool has_selection() const;
    // Byte offsets of the selected text (equal when nothing is selected).
    int selection_start() const;
    int selection_end() const;
    std::string selected_text() const;

    // Focus the field (as a click would, without placing the caret) or end the focus.
    void focus();
    void unfocus();

    // The caret offset for a click at x (drawable pixels).
    int cursor_for_x(int px) const;
    // Pixel offset of the caret from the text's left edge.
    int cursor_offset_px() const;
    // Pixel offset of a byte offset of the text from the text's left edge.
    int offset_px(int bytePos) const;

    bool passwordMode = false;
    ChangeCallback onChange;
    int cursorPos = 0;         // byte offset into the UTF-8 text
    int selectionAnchor = -1;  // byte offset where the selection began; −1 = none
    int inputFilter = FILTER_ANY;

private:
    std::string display_text(size_t bytes) const;  // the first `bytes` bytes as drawn
    void refresh();
    void changed();
    // Removes the selected text without calling back; false when nothing was selected.
    bool erase_selection();
    // Moves the caret to `to`, keeping or dropping the anchor.
    void move_to(size_t to, bool extend);
    bool handle_key(const SDL_Keysym& key);
};

// Character and cluster boundaries of UTF-8 text (invalid bytes count as single characters).
namespace GUI_Utf8 {
// Offset of the character after / before the one at `pos`.
size_t nextChar(const std::string& s, size_t pos);
size_t prevChar(const std::string& s, size_t pos);
// Offset of the cluster (base character and its combining marks) after / before `pos`.
size_t nextCluster(const std::string& s, size_t pos);
size_t prevCluster(const std::string& s, size_t pos);
// Whether `pos` starts a cluster (or is the end of the text).
bool isClusterBoundary(const std::string& s, size_t pos);
bool isCombiningMark(uint32_t cp);
size_t countChars(const std::string& s);
}  // namespace GUI_Utf8
