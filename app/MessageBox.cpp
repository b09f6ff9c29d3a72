/*
 * Shows modal message and question boxes inside the editor's window, with fallbacks for when that
 * window cannot show one. openMessageBox wraps the text into label rows, sizes the box to its
 * longest line within fixed bounds, puts the buttons at the bottom right and makes the box
 * GUI_modalView. runMessageBox then runs a modal loop until MessageBoxDialog::choose records an
 * answer. showMessageBox and askMessageBox hand the message to a sink when one is set; otherwise
 * they try this box, then SDL's system message box, then standard error.
 */
#include "app/MessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "gui/Button.h"
#include "gui/Fonts.h"
#include "gui/Globals.h"
#include "base/Localization.h"
#include "gui/ModalLoop.h"
#include "gui/TextField.h"

// When set, these receive every message or question instead of any box being shown.
MessageBoxSink messageBoxSink;
QuestionBoxSink questionBoxSink;
// Lets a dummy video driver still run the modal wait instead of returning at once.
bool messageBoxesWaitHeadless = false;

namespace {

// The dark ink of the editor's own dialogs.
constexpr SDL_Color kInk = {0x33, 0x31, 0x2E, 0xFF};

// Box geometry in points.
constexpr int kRowH = 32;
constexpr int kPad = 12;
constexpr int kButtonGap = 8;
constexpr int kMinWidth = 360;
constexpr int kMaxWidth = 560;
constexpr int kSideRoom = 60;  // padding and the labels' own insets around the text

// Gives 0 when measuring fails; the pixel width is divided by the scale, taken as at least 1.
int textWidthPoints(const std::string& text, int fontIndex) {
    int w = 0, h = 0;
    if (!GUI_SizeText(GUI_Font(fontIndex), text, &w, &h))
        return 0;
    return w / std::max(GUI_scale, 1);
}

// Splits a word that is too wide by itself between clusters.
void breakLongWord(const std::string& word, int maxWidth,
                   const std::function<int(const std::string&)>& measure,
                   std::vector<std::string>* out, std::string* line) {
    size_t from = 0;
    while (from < word.size()) {
        size_t end = GUI_Utf8::nextCluster(word, from);  // at least one cluster a line
        for (;;) {
            const size_t next = GUI_Utf8::nextCluster(word, end);
            // next == end means the word has no more clusters.
            if (next == end || measure(word.substr(from, next - from)) > maxWidth)
                break;
            end = next;
        }
        if (end < word.size())
            out->push_back(word.substr(from, end - from));
        else
            *line = word.substr(from);
        from = end;
    }
}

}  // namespace

// Greedy word wrap on single spaces. The loop runs while at <= size, so a paragraph ending in a
// space gives a final empty word; repeated spaces give empty words that join as extra spaces.
// Example: with room for four characters, "ab cd" keeps "ab", fails on "ab cd", pushes "ab", and
// "cd" becomes the line.
std::vector<std::string> wrapMessageLine(const std::string& paragraph, int maxWidth,
                                         const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
        size_t space = paragraph.find(' ', at);
        if (space == std::string::npos)
            space = paragraph.size();
        const std::string word = paragraph.substr(at, space - at);
        at = space + 1;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (measure(joined) <= maxWidth) {
            line = joined;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        line.clear();
        if (measure(word) <= maxWidth)
            line = word;
        else
            breakLongWord(word, maxWidth, measure, &lines, &line);
    }
    // The last line is always pushed, so an empty paragraph still gives one empty row.
    lines.push_back(line);
    return lines;
}

// ---- the box ----

MessageBoxDialog::MessageBoxDialog(GUI_View* parent, int w, int h)
    : SimpleDialog(parent, 0, w, h) {}

bool MessageBoxDialog::handle_event(SDL_Event* e) {
    // Every key press is consumed: Return or Enter choose the default button, Escape the cancel
    // button; key-up and text events are also swallowed so they do not reach the views behind.
    if (e->type == SDL_KEYDOWN) {
        const SDL_Keycode k = e->key.keysym.sym;
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_RETURN2)
            choose(defaultButton);
        else if (k == SDLK_ESCAPE)
            choose(cancelButton);
        return true;
    }
    if (e->type == SDL_KEYUP || e->type == SDL_TEXTINPUT || e->type == SDL_TEXTEDITING)
        return true;
    return SimpleDialog::handle_event(e);
}

void MessageBoxDialog::choose(int index) {
    // The first answer wins; an index with no button is ignored.
    if (answer >= 0 || index < 0 || index >= int(buttons.size()))
        return;
    answer = index;
    close();
}

MessageBoxDialog* openMessageBox(const std::string& title, const std::string& text,
                                 const std::vector<std::string>& buttonLabels, int defaultButton,
                                 int cancelButton) {
    if (GUI_TopView == nullptr)
        return nullptr;
    // The widest box is the window width less 40, kept between 360 and 560 points.
    const int widest = std::clamp(GUI_windowWidth - 40, kMinWidth, kMaxWidth);
    const auto measure = [](const std::string& s) { return textWidthPoints(s, 0); };

    // The title row and an empty spacer row come first; the title's label is given font 1 after
    // the labels are added.
    std::vector<std::string> lines = {title, ""};
    size_t at = 0;
    while (at <= text.size()) {
        // Splits on newlines; a trailing newline gives one more, empty row.
        const size_t end = std::min(text.find('\n', at), text.size());
        for (const std::string& l :
             wrapMessageLine(text.substr(at, end - at), widest - kSideRoom, measure))
            lines.push_back(l);
        at = end + 1;
    }
    // As wide as the longest line (an address can be long), within the window.
    int need = textWidthPoints(title, 1);
    for (size_t i = 2; i < lines.size(); ++i)
        need = std::max(need, measure(lines[i]));
    // Example: a longest line of 200 points needs 260 and is raised to the 360 minimum.
    const int width = std::clamp(need + kSideRoom, kMinWidth, widest);
    // Padding, one row per line, a gap, the button row and 4 points; e.g. four lines give 24 + 128
    // + 12 + 32 + 4 = 200.
    const int height = 2 * kPad + kRowH * int(lines.size()) + kPad + kRowH + 4;

    auto* box = new MessageBoxDialog(GUI_TopView, width, height);
    box->dimBackground = true;
    box->cornerRadius = 6;
    box->set_padding(kPad, kPad, kPad, kPad);
    for (const std::string& line : lines)
        box->add_label(kInk, 0, line);
    box->children.front()->set_title(title, 1);

    // The buttons sit in a row at the bottom right, outside the column's flow.
    const int s = GUI_scale;
    for (size_t i = 0; i < buttonLabels.size(); ++i) {
        const bool isDefault = int(i) == defaultButton;
        auto* b = new GUI_Button(box, buttonLabels[i].c_str(), 0, 0, 0, kRowH, GUI_Black,
                                 TITLE_CENTER_V, 0, nullptr);
        b->alignFlags = ALIGN_ABSOLUTE;
        b->set_padding(0, 20, 0, 20);
        b->cornerRadius = 4;
        b->bgColor = isDefault ? kInk : GUI_White;
        b->titleColor = b->textColor = isDefault ? GUI_White : kInk;
        b->borderWidth = isDefault ? 0 : 1;
        b->onClick = [box, i](GUI_Button*) { box->choose(int(i)); };
        box->buttons.push_back(b);
    }
    // Clamped so the keys name an existing button; with no buttons both become 0 and choose
    // ignores them.
    box->defaultButton = std::clamp(defaultButton, 0, std::max(0, int(buttonLabels.size()) - 1));
    box->cancelButton = std::clamp(cancelButton, 0, std::max(0, int(buttonLabels.size()) - 1));
    box->update_layout();
    // The buttons are placed from the last one leftwards, in pixels, from the bottom-right
    // padding.
    int right = box->w - kPad * s;
    const int top = box->h - (kPad + kRowH) * s;
    for (auto it = box->buttons.rbegin(); it != box->buttons.rend(); ++it) {
        GUI_Button* b = *it;
        right -= b->w;
        b->move_by(right - b->relX, top - b->relY);
        right -= kButtonGap * s;
    }
    box->center_in_parent();
    GUI_modalView = box;
    return box;
}

GUI_View* showMessageInWindow(const std::string& title, const std::string& text) {
    return openMessageBox(title, text, {localizedString("OK")}, 0, 0);
}

namespace {

// Shows the box and waits for its answer: the index of the button, or cancelButton when the box
// went without one (a quit). -1 when no box of our own can be shown.
int runMessageBox(const std::string& title, const std::string& text,
                  const std::vector<std::string>& labels, int defaultButton, int cancelButton) {
    // -1 tells the callers to fall back to SDL's box.
    if (GUI_renderer == nullptr || GUI_Font(0) == nullptr)
        return -1;
    MessageBoxDialog* box = openMessageBox(title, text, labels, defaultButton, cancelButton);
    if (box == nullptr)
        return -1;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!messageBoxesWaitHeadless && driver && SDL_strcmp(driver, "dummy") == 0) {
        // Nobody can answer: the box stays up without holding the program.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return cancelButton;
    }
    // Waits until choose has recorded an answer.
    GUI_RunModal(box, [box] { return box->answer >= 0; });
    const int answer = box->answer;
    // Deleted by the root's next draw pass; until then it is neither drawn nor hit.
    box->hide();
    box->close();
    // A box closed without a button counts as the cancel button.
    return answer >= 0 ? answer : cancelButton;
}

void tellStandardError(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s (%s)\n", title.c_str(), text.c_str(), SDL_GetError());
}

}  // namespace

void showMessageBox(MessageKind kind, const std::string& title, const std::string& text) {
    if (messageBoxSink) {
        messageBoxSink(kind, title, text);
        return;
    }
    // A result of 0 or more means the box was shown here.
    if (runMessageBox(title, text, {localizedString("OK")}, 0, 0) >= 0)
        return;
    // No window of ours yet (start-up): SDL's box, and standard error when there is none.
    const Uint32 flags = kind == MessageKind::Error     ? SDL_MESSAGEBOX_ERROR
                         : kind == MessageKind::Warning ? SDL_MESSAGEBOX_WARNING
                                                        : SDL_MESSAGEBOX_INFORMATION;
    // A nonzero result from SDL means no box was shown.
    if (SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), GUI_window) != 0)
        tellStandardError(title, text);
}

bool askMessageBox(const std::string& title, const std::string& text,
                   const std::string& acceptLabel, const std::string& cancelLabel) {
    if (questionBoxSink)
        return questionBoxSink(title, text);
    // Cancel on the left, the accepting button at the far right; Return cancels.
    const int answer = runMessageBox(title, text, {cancelLabel, acceptLabel}, 0, 0);
    if (answer >= 0)
        return answer == 1;
    // The SDL box gives the cancel button both key defaults too; button id 1 is the accepting one.
    const SDL_MessageBoxButtonData buttons[2] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0,
         cancelLabel.c_str()},
        {0, 1, acceptLabel.c_str()},
    };
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_WARNING, GUI_window, title.c_str(), text.c_str(), 2, buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        tellStandardError(title, text);
        // A box that could not be shown counts as not accepted.
        return false;
    }
    return chosen == 1;
}
