#include "app/LayerSection.h"
#include "app/UnsavedChanges.h"

#include <cstdio>

#include "app/AppState.h"
#include "app/DocumentFile.h"
#include "app/FileCommands.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "base/FileUtils.h"
#include "base/Localization.h"
#include "base/StringUtils.h"
#include "design/Document.h"
#include "gui/Globals.h"
#include "gui/ModalLoop.h"

SaveChangesSink saveChangesSink;

namespace {

// The document whose edits are followed (not owning), and whether it holds unsaved changes.
const Document* tracked = nullptr;
bool modified = false;

Uint32 postQuit(Uint32, void*) {
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

}  // namespace

void trackDocumentChanges(Document& document) {
    tracked = &document;
    modified = false;
    document.changes.subscribe([](const DocumentChange& change) {
        if (change.kind == DocumentChange::Kind::Edited && !documentModified())
            setDocumentModified(true);
    });
}

bool documentModified() {
    return modified && theDocument != nullptr && theDocument == tracked;
}

void setDocumentModified(bool value) {
    modified = value;
    refreshWindowTitle();
}

std::string unsavedDocumentName() {
    if (currentOpenFile.empty())
        return localizedString("Untitled");
    return jsFilePath::getFileName(currentOpenFile);
}

SaveAnswer askSaveChanges() {
    // The name goes in by replacement, not as a printf argument of a translated format.
    std::string text = localizedString("Save changes to %s?");
    GUI_Replace(text, "%s", unsavedDocumentName());
    const std::string title = localizedString("Unsaved Changes");
    if (saveChangesSink)
        return saveChangesSink(title, text);
    // Cancel at the left, Save at the far right and the default of Return; Escape cancels.
    const std::vector<std::string> labels = {
        localizedString("Cancel"), localizedString("Don't Save"), localizedString("Save")};
    const SaveAnswer answers[] = {SaveAnswer::Cancel, SaveAnswer::DontSave, SaveAnswer::Save};
    if (GUI_renderer == nullptr)
        return SaveAnswer::Cancel;
    MessageBoxDialog* box = openMessageBox(title, text, labels, 2, 0);
    if (box == nullptr)
        return SaveAnswer::Cancel;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!messageBoxesWaitHeadless && driver && SDL_strcmp(driver, "dummy") == 0) {
        // Nobody can answer: the box stays up without holding the program, and nothing goes.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return SaveAnswer::Cancel;
    }
    GUI_RunModal(box, [box] { return box->answer >= 0; });
    const int answer = box->answer;
    // Deleted by the root's next draw pass; until then it is neither drawn nor hit.
    box->hide();
    box->close();
    return answer >= 0 && answer < 3 ? answers[answer] : SaveAnswer::Cancel;
}

void whenChangesSettled(const std::function<void()>& proceed) {
    if (!documentModified()) {
        proceed();
        return;
    }
    switch (askSaveChanges()) {
        case SaveAnswer::Cancel:
            return;
        case SaveAnswer::DontSave:
            proceed();
            return;
        case SaveAnswer::Save:
            break;
    }
    // A design without layers writes no file: there is nothing in it to keep.
    if (theDocument->layerCount() == 0) {
        proceed();
        return;
    }
    if (!currentOpenFile.empty()) {
        if (saveProjectAs(currentOpenFile))
            proceed();
        return;
    }
    saveAsDialog(proceed);
}

void requestExit() {
    whenChangesSettled([] { SDL_AddTimer(100, postQuit, nullptr); });
}

bool editorEventHook(SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_CLOSE) {
        whenChangesSettled([] { postQuit(0, nullptr); });
        return true;
    }
    return mainWindowEventHook(e);
}
