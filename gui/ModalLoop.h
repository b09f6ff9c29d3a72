// A dialog that holds the program until it is answered: a loop of frames inside the main loop.
//
// GUI_RunModal makes the dialog the modal view and runs frames until `finished` says so. While it
// runs, keys and text go to the dialog alone (the application's shortcuts and the views behind it
// get none), clicks and wheel turns outside the dialog are dropped, and window events still reach
// the tree (so it follows a resize). Views closed meanwhile are neither drawn nor deleted before
// the loop ends, because the code that opened the dialog may still be running inside one of
// them; the main loop deletes them in its next frame. Heartbeats (downloads) wait, as they did
// behind the system's message boxes.
//
// A request to quit (SDL_QUIT) ends the loop at once and is put back in SDL's queue for the main
// loop, which then ends the program as it would have without the dialog.
//
// Main thread only; called from inside event handling of the main loop (or with no loop running,
// at start-up). The caller keeps ownership of the dialog (normally its parent view owns it).
#pragma once

#include <functional>

class GUI_View;

// Returns true when `finished` ended the loop, false when a quit request did (or when there is no
// window to draw into, or no dialog).
bool GUI_RunModal(GUI_View* dialog, const std::function<bool()>& finished);

// How many modal loops are running (0 in the main loop).
int GUI_ModalDepth();
