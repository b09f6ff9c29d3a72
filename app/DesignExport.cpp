/*
 * Exports the merged document to a file whose extension picks a writable format from the registry.
 * exportDesignDialog opens a save chooser built by exportDesignRequest, and the chooser's callback
 * passes the chosen path to exportDesignTo. That function stops on a missing format or writer, an
 * empty design, or a sewing check the user declines. Otherwise it encodes PES with exportBytes and
 * other formats with the format's own writer, then writes through a ".part" file that is renamed
 * over the target. The open file's path is only read, for the offered folder and name.
 */
#include "app/DesignExport.h"

#include <fstream>

#include "app/AppState.h"
#include "app/LayerSection.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/Platform.h"
#include "app/Settings.h"
#include "app/StickExport.h"
#include "base/Localization.h"
#include "design/Document.h"
#include "design/Export.h"
#include "formats/FormatRegistry.h"

namespace {

// True while the chooser is open, so a second exportDesignDialog returns at once; the chooser's
// callback clears it first.
bool dialogUp = false;

void fail(const std::string& text) {
    showMessageBox(MessageKind::Error, localizedString("Export Design..."), text);
}

// The file's name without its folder and extension ("" for none).
std::string stem(const std::string& path) {
    // Both separators count: "/somewhere/Rose.mpes" gives "Rose.mpes", then "Rose"; a name whose
    // only dot comes first, like ".x", gives "".
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Written beside the target first and renamed over it, so a failed write leaves an existing file
// as it was.
bool writeFileWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A failed write leaves the stream failed, so this flush check also catches write errors.
        if (!out.flush())
            return false;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        // When the rename fails, the partial file is deleted, so no ".part" stays beside the
        // target.
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace

FileRequest exportDesignRequest() {
    FileRequest r;
    r.mode = FileRequest::Save;
    r.title = localizedString("Export Design...");
    // Only formats with a writer get a filter, in registry order.
    for (const FormatEntry& f : formatRegistry()) {
        if (!f.write)
            continue;
        std::string patterns;
        for (const std::string& e : f.extensions)
            patterns += (patterns.empty() ? "*." : " *.") + e;
        r.filters.push_back(
            {std::string(f.name) + " - " + f.description + " (" + patterns + ")", patterns});
    }
    r.confirmOverwrite = true;
    const std::string name = stem(currentOpenFile);
    r.initialFolder = currentOpenPath;
    // Folder plus the open file's stem plus ".pes": with "/somewhere/Rose.mpes" open, the offered
    // name ends in "Rose.pes"; untitled, it is "Untitled.pes"; with no folder, only the name.
    r.initialPath = (currentOpenPath.empty() ? std::string() : withTrailingSlash(currentOpenPath)) +
                    (name.empty() ? "Untitled" : name) + ".pes";
    r.acceptLabel = localizedString("Save");
    r.cancelLabel = localizedString("Cancel");
    return r;
}

bool exportDesignTo(const std::string& path) {
    // With no document it returns false without a message box.
    if (!theDocument)
        return false;
    // The format comes from the path's extension, so "notes.txt" finds none.
    const FormatEntry* format = findFormatByExtension(path);
    if (!format || !format->write) {
        fail(localizedString("This file type cannot be written:") + " " + path);
        return false;
    }
    const PESData merged = mergedDesign(*theDocument);
    // An empty merge fails here, before the sewing check can ask anything.
    if (merged.stitchCount == 0) {
        fail(localizedString("The design has no stitches to export."));
        return false;
    }
    // A declined check returns false with no error box and no file.
    if (!agreedDespiteCheck(merged, "Export it anyway?", "Export Anyway"))
        return false;
    // PES goes through the editor's own writer, as the stick receives it.
    const std::vector<uint8_t> bytes =
        std::string(format->name) == "PES"
            ? exportBytes(merged, settings.hoopWidth, settings.hoopHeight)
            : format->write(
                  DesignWriteInput{&merged.blocks, settings.hoopWidth, settings.hoopHeight,
                                   stem(path)});
    // An encoder that returns no bytes is reported as a write failure.
    if (bytes.empty() || !writeFileWhole(path, bytes)) {
        fail(localizedString("The design could not be written to") + " " + path);
        return false;
    }
    return true;
}

void exportDesignDialog() {
    if (dialogUp || !theDocument)
        return;
    dialogUp = true;
    // The overlay begun here ends in the callback, together with clearing dialogUp.
    beginMainWindowOverlay();
    activeFileChooser().choose(exportDesignRequest(),
                               [](const std::optional<std::string>& path) {
                                   dialogUp = false;
                                   endMainWindowOverlay();
                                   // A cancelled or empty choice exports nothing, but the controls
                                   // are refreshed either way.
                                   if (path && !path->empty())
                                       exportDesignTo(*path);
                                   refreshControls();
                               });
}
