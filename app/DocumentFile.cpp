#include "app/DocumentFile.h"
#include "app/LayerSection.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "app/AppState.h"
#include "app/Canvas.h"
#include "app/EditActions.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/PanelActions.h"
#include "app/Platform.h"
#include "app/RecentFiles.h"
#include "app/StatusLine.h"
#include "app/UnsavedChanges.h"
#include "base/FileUtils.h"
#include "base/Localization.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "design/Document.h"
#include "design/ProjectFile.h"
#include "design/commands/ImportCommand.h"
#include "formats/FormatRegistry.h"
#include "gui/Globals.h"
#include "gui/List.h"
#include "gui/Slider.h"

namespace {

// A file's bytes; false when it cannot be opened or read to its end.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A translated sentence with the file's name put in for "%s" (by replacement, never as a printf
// argument of a translated format).
std::string aboutFile(const char* key, const std::string& path) {
    std::string text = localizedString(key);
    GUI_Replace(text, "%s", jsFilePath::getFileName(path));
    return text;
}

// What the reader's log says went wrong or was lost: its warning and error lines, one a line.
std::string lostParts(const FormatLog& log) {
    std::string text;
    for (const auto& line : log.lines) {
        if (line.level >= 2)
            text += "\n" + line.text;
    }
    return text;
}

void tellUnreadable(const char* titleKey, const char* leadKey, const std::string& path,
                    const std::string& reason) {
    GUI_LogError("") << jsFilePath::getFileName(path) << ": " << reason;
    showMessageBox(MessageKind::Error, localizedString(titleKey),
                   aboutFile(leadKey, path) + "\n\n" + reason);
}

}  // namespace

std::string windowTitleFor(const std::string& path, bool modified) {
    // An ASCII mark: SDL 2.26 on X11 drops a title holding U+2022 from _NET_WM_NAME, the name
    // window managers show, and every title font has "*".
    const std::string mark = modified ? "* " : "";
    if (path.empty())
        return mark + "MES - Mivo Embroidery System";
    return mark + jsFilePath::getFileName(path) + " - Mivo Embroidery System";
}

void refreshWindowTitle() {
    if (GUI_window)
        SDL_SetWindowTitle(GUI_window, windowTitleFor(currentOpenFile, documentModified()).c_str());
}

void setDocumentPath(const std::string& path) {
    currentOpenFile = path;
    currentOpenPath = pathBeforeLastSeparator(path);
    setDocumentModified(false);
    if (!path.empty())
        rememberRecentFile(path);
}

void newDesign() {
    currentOpenFile.clear();
    if (theDocument) {
        theDocument->removeAllLayers();
        theDocument->history.clear();
    }
    setDocumentModified(false);
    if (!ui.root)
        return;
    ui.layerList->clamp_pad();
    ui.zoomSlider->set_value(initialZoomValue(), true);
    resetPanelsForNewDesign();
    showFontPanel();
    updateStatus();
    refreshControls();
}

bool loadMPESW(const std::string& path) {
    if (documentKind(path) != DocumentKind::Project || theDocument == nullptr)
        return false;
    const char* title = "Open Failed";
    const char* lead = "Cannot open %s.";
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        tellUnreadable(title, lead, path, localizedString("The file cannot be read."));
        return false;
    }
    if (bytes.empty()) {
        tellUnreadable(title, lead, path, localizedString("The file is empty."));
        return false;
    }
    // Parsed first on the side, so that a file that is no project leaves the design untouched.
    // Every project this editor writes holds at least one layer.
    std::vector<PESData> layers;
    FormatLog log;
    if (!parseProject(bytes.data(), bytes.size(), layers, &log) || layers.empty()) {
        tellUnreadable(title, lead, path, localizedString("The file is not an MES project."));
        return false;
    }
    std::string lost = lostParts(log);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].properties.type == kLayerPES && layers[i].stitchCount == 0 &&
            lost.find("layer " + std::to_string(i) + " ") == std::string::npos)
            lost += "\nPES data of layer " + std::to_string(i) + " unreadable";
    }
    if (!loadProject(*theDocument, bytes))
        return false;
    if (lost.empty()) {
        setDocumentPath(path);
        return true;
    }
    // Read in part: untitled, so that Save asks where to write instead of overwriting the
    // damaged file, and modified, so that nothing goes unasked.
    currentOpenFile.clear();
    currentOpenPath = pathBeforeLastSeparator(path);
    setDocumentModified(true);
    GUI_LogWarning("") << jsFilePath::getFileName(path) << " read in part:" << lost;
    showMessageBox(MessageKind::Warning, localizedString("Damaged File"),
                   aboutFile("%s was read only in part:", path) + lost + "\n\n" +
                       localizedString("The design opens as untitled, so that the damaged file "
                                       "stays as it is."));
    return true;
}

bool importPESW(const std::string& path) {
    if (documentKind(path) != DocumentKind::PesDesign || theDocument == nullptr)
        return false;
    const char* title = "Import Failed";
    const char* lead = "Cannot import %s.";
    if (!hasRoomForLayer()) {
        tellUnreadable(title, lead, path,
                       localizedString("The design already holds 16 layers; remove one to add "
                                       "another."));
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        tellUnreadable(title, lead, path, localizedString("The file cannot be read."));
        return false;
    }
    PESData layer;
    FormatLog log;
    std::string error;
    // Any format the editor reads; a DST, EXP or TAP takes its threads from a colour file beside.
    const auto readSibling = [](const std::string& file, std::vector<uint8_t>& sibling) {
        return readWholeFile(file, sibling);
    };
    if (bytes.empty() ||
        !ImportCommand::layerFromFile(bytes, path, readSibling, layer, &log, error) ||
        layer.stitchCount == 0) {
        const FormatEntry* format = detectFormat(bytes.data(), bytes.size(), path);
        const bool pes = format && std::string(format->name) == "PES";
        std::string why = localizedString(
            bytes.empty() ? "The file is empty."
            : pes         ? "The file is not a PES design this editor can read."
                          : "The file is not an embroidery design this editor can read.");
        // The reader's own reason names what is wrong with a file of another format.
        if (!bytes.empty() && !pes && !error.empty())
            why += "\n" + error;
        tellUnreadable(title, lead, path, why + lostParts(log));
        return false;
    }
    for (const auto& line : log.lines)
        theDocument->log(line.level, line.module, line.text);
    if (!execute(*theDocument, std::make_shared<ImportCommand>(*theDocument, layer, true)))
        return false;
    if (currentOpenPath.empty())
        currentOpenPath = pathBeforeLastSeparator(path);
    const std::string lost = lostParts(log);
    if (!lost.empty())
        showMessageBox(MessageKind::Warning, localizedString("Damaged File"),
                       aboutFile("%s was read only in part:", path) + lost);
    return true;
}
