/*
 * Builds the file-chooser requests for opening a project, importing a design and saving, and runs
 * each one through the active chooser while the main window is held as an overlay. The flag
 * dialogUp is set before choose and cleared when the chooser's callback runs, so any dialog asked
 * for in between is turned away. Opening a project, whether through the dialog or from the recent
 * list, waits on whenChangesSettled before loading. The save commands do nothing when there is no
 * document or it has no layers. saveProjectAs writes with the settings' hoop size, then either
 * hands the path the writer reports to setDocumentPath or shows an error box.
 */
#include "app/FileCommands.h"
#include "app/LayerSection.h"

#include "formats/FormatRegistry.h"

#include <utility>

#include "app/AppState.h"
#include "app/DocumentFile.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/Platform.h"
#include "app/Settings.h"
#include "app/UnsavedChanges.h"
#include "base/Localization.h"
#include "base/StringUtils.h"
#include "design/Document.h"
#include "design/ProjectFile.h"

namespace {

// Set from the call to choose until the chooser's callback runs. The chooser may answer at once or
// much later, and this flag is what refuses a second dialog in that window.
bool dialogUp = false;

FileFilter filter(const char* label, const char* pattern) {
    return {localizedString(label), pattern};
}

FileRequest request(FileRequest::Mode mode, const char* title, const char* filterLabel,
                    const char* pattern) {
    FileRequest r;
    r.mode = mode;
    r.title = localizedString(title);
    // The catch-all filter is always second and last, and importDesignRequest reuses it by taking
    // r.filters.back().
    r.filters = {filter(filterLabel, pattern), filter("All Files (*.*)", "*.*")};
    // For Open the file must exist and overwrite is not asked; for Save it is the other way round.
    r.fileMustExist = mode == FileRequest::Open;
    r.confirmOverwrite = mode == FileRequest::Save;
    r.initialFolder = currentOpenPath;
    r.acceptLabel = localizedString(mode == FileRequest::Save ? "Save" : "Open");
    r.cancelLabel = localizedString("Cancel");
    return r;
}

// Runs one dialog with the main window's input held, then `action` on the chosen path.
template <class Action>
void runDialog(const FileRequest& r, Action action) {
    if (dialogUp)
        return;
    dialogUp = true;
    beginMainWindowOverlay();
    // action is captured by value because the callback can run after runDialog has returned. The
    // flag is cleared before action runs, so an action may start another dialog. The overlay is
    // ended and the controls refreshed even on a cancel, which arrives as nullopt or an empty
    // path.
    activeFileChooser().choose(r, [action](const std::optional<std::string>& path) {
        dialogUp = false;
        if (path && !path->empty())
            action(*path);
        endMainWindowOverlay();
        refreshControls();
    });
}

}  // namespace

FileRequest openProjectRequest() {
    return request(FileRequest::Open, "Open...", "PES Project Files (*.mpes)", "*.mpes");
}

FileRequest importDesignRequest() {
    FileRequest r = request(FileRequest::Open, "Import...", "PES Files (*.pes)", "*.pes");
    // Every readable format at once first, then each format, then every file.
    std::vector<FileFilter> filters = {
        {localizedString("Embroidery designs") + " (" + formatPatterns(false) + ")",
         formatPatterns(false)}};
    // Formats that cannot be read are left out, since an import can only use a readable one.
    for (const FormatEntry& f : formatRegistry()) {
        if (!f.read)
            continue;
        std::string patterns;
        for (const std::string& e : f.extensions)
            patterns += (patterns.empty() ? "*." : " *.") + e;
        filters.push_back({std::string(f.name) + " - " + f.description + " (" + patterns + ")",
                           patterns});
    }
    filters.push_back(r.filters.back());
    r.filters = std::move(filters);
    return r;
}

FileRequest saveProjectRequest() {
    FileRequest r = request(FileRequest::Save, "Save...", "PES Project Files (*.mpes)", "*.mpes");
    // An untitled design is offered "Untitled.mpes". With currentOpenPath empty it is first set to
    // the working directory, and that change stays after the dialog, even on a cancel.
    if (!currentOpenFile.empty()) {
        r.initialPath = currentOpenFile;
    } else {
        if (currentOpenPath.empty())
            currentOpenPath = currentDirectory();
        r.initialPath = withTrailingSlash(currentOpenPath) + "Untitled.mpes";
    }
    // Set again because request() copied currentOpenPath before it may have been filled just
    // above.
    r.initialFolder = currentOpenPath;
    return r;
}

bool fileDialogUp() {
    return dialogUp;
}

void openProjectDialog() {
    // Checked here, before whenChangesSettled, so that no unsaved-changes step starts while a
    // dialog is pending; runDialog checks the flag again.
    if (dialogUp)
        return;
    whenChangesSettled(
        [] { runDialog(openProjectRequest(), [](const std::string& path) { loadMPESW(path); }); });
}

void openRecentProject(const std::string& path) {
    if (dialogUp)
        return;
    // path is copied into the callback because the callback may run after the caller's string is
    // gone. No chooser is involved, so the controls are refreshed here instead of by runDialog.
    whenChangesSettled([path] {
        loadMPESW(path);
        refreshControls();
    });
}

void importDesignDialog() {
    // Unlike opening, importing adds a layer to the current design, so unsaved changes are not
    // settled first.
    runDialog(importDesignRequest(), [](const std::string& path) { importPESW(path); });
}

void saveProjectDialog() {
    if (theDocument == nullptr || theDocument->layerCount() == 0)
        return;
    // Only an untitled design goes through the chooser; a titled one is rewritten at
    // currentOpenFile with no dialog.
    if (currentOpenFile.empty())
        saveAsDialog();
    else
        saveProjectAs(currentOpenFile);
}

void saveAsDialog(const std::function<void()>& afterSaved) {
    if (theDocument == nullptr || theDocument->layerCount() == 0)
        return;
    runDialog(saveProjectRequest(), [afterSaved](const std::string& path) {
        // afterSaved runs only when the write succeeded, and an empty function is skipped.
        if (saveProjectAs(path) && afterSaved)
            afterSaved();
    });
}

bool saveProjectAs(const std::string& path) {
    if (theDocument == nullptr || theDocument->layerCount() == 0)
        return false;
    std::string written;
    // written receives the path actually written, which can differ from path: ".../x" comes back
    // as ".../x.mpes".
    if (saveProject(*theDocument, path, settings.hoopWidth, settings.hoopHeight, &written)) {
        setDocumentPath(written);
        return true;
    }
    // The path goes in by replacement, not as a printf argument of a translated format.
    std::string text = localizedString("Cannot save the design as %s.");
    // The message shows projectPath(path) rather than written, which is only filled on success.
    GUI_Replace(text, "%s", projectPath(path));
    showMessageBox(MessageKind::Error, localizedString("Save Fail"),
                   text + " " + localizedString("SAVE_FAIL_MSG"));
    return false;
}
