// The document's file commands that need no dialog: a new design, the document path with the
// window title, opening a project and importing a PES design as a layer.
//
// They work on theDocument and the shell's currentOpenFile / currentOpenPath. Paths are UTF-8.
// Main thread only.
#pragma once

#include <string>

// The window title for a document path: "MES - Mivo Embroidery System" when the path is empty,
// otherwise the file name followed by " - Mivo Embroidery System". The name is never cut, so a
// Thai file name keeps every character. A modified design's title begins with "* ".
std::string windowTitleFor(const std::string& path, bool modified = false);

// Shows the title of currentOpenFile and the modified state in the window.
void refreshWindowTitle();

// Empties the design and its history, resets the zoom and the panels and shows the Font panel.
// The document path becomes empty (untitled); the folder of the last file stays.
void newDesign();

// The design now belongs to the file at path, and equals it: currentOpenFile, currentOpenPath and
// the title follow, the design is no longer modified, and the file heads the recent-files list.
void setDocumentPath(const std::string& path);

// Opens a project (the name must end in ".mpes", in any case). On success the design is replaced
// and the path and title follow. A file that cannot be read, is empty or holds no project is
// told in a message box with the reason, and the design, its path and its title stay as they
// were (false). A project that reads only in part (stitches cut short or unreadable) opens, a
// box says what was lost, and the design stays untitled and modified, so that no save
// overwrites the damaged file unasked (true).
bool loadMPESW(const std::string& path);

// Imports a PES design (name ending in ".pes", in any case) as a new topmost layer through the
// undo history. The title and path stay; the folder is taken when none is known yet. A file that
// cannot be read or is no PES design this editor reads is told in a message box with the reason
// (false); a design that reads only in part is imported and a box says what was lost.
bool importPESW(const std::string& path);
