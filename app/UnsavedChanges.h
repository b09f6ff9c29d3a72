// The document's modified state and the question that guards it: "Save changes to NAME?" with
// Save, Don't Save and Cancel, asked before New, Open, Exit and closing the window whenever the
// design holds changes that are in no file.
//
// The state is set by every edit the document announces (a command done, undone or redone) and
// cleared when the design is saved, opened or emptied by New; the window title carries a mark
// while it is set. Main thread only.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

class Document;

enum class SaveAnswer { Save, DontSave, Cancel };

// Tests answer the save question here: its title and text in, the answer out. Empty unless a
// test sets it.
using SaveChangesSink =
    std::function<SaveAnswer(const std::string& title, const std::string& text)>;
extern SaveChangesSink saveChangesSink;

// Follows the document's edits from now on; the design starts unmodified.
void trackDocumentChanges(Document& document);

bool documentModified();
// Sets the state and shows it in the window title.
void setDocumentModified(bool modified);

// The name the question uses: the open file's name, or "Untitled" (translated).
std::string unsavedDocumentName();

// Asks "Save changes to NAME?" and returns the answer. Escape, a request to quit, and a box that
// nobody can answer (SDL's dummy video driver) count as Cancel, so that nothing is lost unasked.
SaveAnswer askSaveChanges();

// Runs `proceed` once the user lets the current design go: at once when nothing is unsaved,
// after "Don't Save", or after the design has been saved (through the Save dialog when it has no
// file yet). Cancel, or a save that is cancelled or fails, drops `proceed`.
void whenChangesSettled(const std::function<void()>& proceed);

// Ends the run (a quit request after 100 ms) once the changes are settled: the Exit row.
void requestExit();

// The editor's event hook before the main window's: closing the window asks first and ends the
// run only when the changes are settled. Every other event goes on to mainWindowEventHook.
bool editorEventHook(SDL_Event* e);
