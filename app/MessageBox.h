// Message boxes over the main window: the result of sending to the stick, a save that failed,
// the stitch warning, the question before sending a design the machine may refuse.
//
// Every box is a dialog of the editor's own, drawn with the toolkit and its fonts, so Thai and
// Japanese show whatever fonts the system has (the system's boxes draw with its own fonts, which
// may lack both, and SDL's X11 box cannot shape Thai). The box lies over the veiled window and
// holds the program until it is answered (GUI_RunModal): Return presses the default button,
// Escape the cancelling one. Only before the editor's window exists does a box fall back to
// SDL's, and when even that fails the message goes to standard error, so that it is never lost.
//
// Without a display (SDL's dummy video driver: tests, scripted runs) nobody could answer a box,
// so it is shown without waiting, its text also goes to standard error, and a question counts as
// declined; tests of the waiting itself set `messageBoxesWaitHeadless`.
//
// Tests (and tools) install `messageBoxSink` and `questionBoxSink` to answer and observe the
// boxes instead; each is the one home of that hook and empty unless a test sets it. Main thread
// only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/Dialog.h"

class GUI_Button;
class GUI_View;

enum class MessageKind { Information, Error, Warning };

using MessageBoxSink =
    std::function<void(MessageKind kind, const std::string& title, const std::string& text)>;
extern MessageBoxSink messageBoxSink;

// Tests answer the two-button boxes here: the question's title and text in, the answer out
// (true for the accepting button). Empty unless a test sets it.
using QuestionBoxSink = std::function<bool(const std::string& title, const std::string& text)>;
extern QuestionBoxSink questionBoxSink;

// Whether boxes wait for their answer under SDL's dummy video driver too (false; tests only).
extern bool messageBoxesWaitHeadless;

// Shows a box with one OK button (texts in UTF-8, already translated) and returns once it is
// closed.
void showMessageBox(MessageKind kind, const std::string& title, const std::string& text);

// Shows a warning with two buttons and returns whether the user accepted. The cancelling button
// is the default (Return), so that nothing is done that the user did not choose; Escape, a
// request to quit, or a box that cannot be shown at all also count as cancelling.
bool askMessageBox(const std::string& title, const std::string& text,
                   const std::string& acceptLabel, const std::string& cancelLabel);

// The box itself: a column of lines (the title in the large font, an empty line, the text
// wrapped to the box) and a row of buttons at its bottom right, in the order given.
class MessageBoxDialog : public SimpleDialog {
public:
    MessageBoxDialog(GUI_View* parent, int w, int h);  // points

    // Return and keypad Enter press the default button, Escape the cancelling one; every other
    // key is kept from the window behind.
    bool handle_event(SDL_Event* e) override;
    // Records the answer (a button's index) and closes the box; later presses change nothing.
    void choose(int index);

    std::vector<GUI_Button*> buttons;
    int defaultButton = 0;
    int cancelButton = 0;
    int answer = -1;  // −1 until a button is pressed
};

// Builds a box without waiting for it and makes it the modal view; null without a root view.
// Owned by the view tree (the root), which deletes it after it has closed.
MessageBoxDialog* openMessageBox(const std::string& title, const std::string& text,
                                 const std::vector<std::string>& buttonLabels, int defaultButton,
                                 int cancelButton);

// The one-button box (OK) without waiting; null without a root view.
GUI_View* showMessageInWindow(const std::string& title, const std::string& text);

// Breaks one paragraph into lines no wider than maxWidth, as `measure` (text to width, any unit)
// says: at spaces where it can, and inside a word that is too long by itself (Thai and Japanese
// have no spaces between words) between clusters, never between a letter and its marks. A word
// wider than maxWidth on its own still gets at least one cluster per line.
std::vector<std::string> wrapMessageLine(const std::string& paragraph, int maxWidth,
                                         const std::function<int(const std::string&)>& measure);
