// Section index:
//   rows and geometry
//   enabled rows and captions
//   opening, keys, closing
//   actions
#include "app/MainMenu.h"
#include "app/LayerSection.h"

#include "app/DesignExport.h"

#include <algorithm>
#include <vector>

#include "app/AppState.h"
#include "app/Controls.h"
#include "app/DocumentFile.h"
#include "app/EditActions.h"
#include "app/EmoticonBalloon.h"
#include "app/FileCommands.h"
#include "app/Gallery.h"
#include "app/MainWindow.h"
#include "app/PanelActions.h"
#include "app/RecentFiles.h"
#include "app/SettingDialog.h"
#include "app/SewPreview.h"
#include "app/StickExport.h"
#include "app/StickNetwork.h"
#include "app/UnsavedChanges.h"
#include "app/WidgetHelpers.h"
#include "base/FileUtils.h"
#include "base/Localization.h"
#include "base/Log.h"
#include "design/Document.h"
#include "gui/Button.h"
#include "gui/Dialog.h"
#include "gui/Globals.h"
#include "gui/IconButton.h"
#include "gui/List.h"
#include "gui/Slider.h"
#include "gui/Toolkit.h"

namespace {

// The rows of the open menu in the list's order; menuRowChosen maps a list index straight to
// shownRows, so it must match the captions built from it in openMainMenu.
std::vector<MenuRow> shownRows;

// Runs an action once, right after the frame in which it was asked for has been shown, outside
// every event handler.
class RunOnce : public GUI_Heartbeat {
public:
    explicit RunOnce(std::function<bool()> action) : action_(std::move(action)) {}
    bool pump() override {
        // The action's own result is ignored; pump returns false each time.
        action_();
        return false;
    }

private:
    std::function<bool()> action_;
};

// A transparent stand-in for a missing icon, owned by the row that shows it.
SDL_Texture* blankIcon() {
    // The texture is 16 points square in pixels: 32×32 at scale 2.
    SDL_Texture* t = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, 16 * GUI_scale, 16 * GUI_scale);
    if (t) {
        // 16s × 16s pixels of zero, all fully transparent in ARGB8888; the pitch is 4 bytes a
        // pixel, so 128 bytes a row at scale 2.
        std::vector<Uint32> clear(size_t(256 * GUI_scale * GUI_scale), 0);
        SDL_UpdateTexture(t, nullptr, clear.data(), 16 * GUI_scale * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    return t;
}

// The highlight moves to the nearest enabled row above (-1) or below (+1).
void moveHighlight(int direction) {
    GUI_List* menu = ui.mainMenu;
    const int count = menu->getCount();
    int from = menu->selectedIndex;
    // With no row highlighted, Up does nothing and Down searches from row 0.
    if (from < 0) {
        if (direction < 0)
            return;
        from = -1;
    }
    // Separators and disabled rows are skipped; past either end the highlight stays where it was.
    for (int i = from + direction; i >= 0 && i < count; i += direction) {
        GUI_ListCell* row = menu->getCell(i);
        if (!row->separator && row->selectable) {
            menu->showIndex(i);
            return;
        }
    }
}

bool menuKeys(GUI_View*, SDL_Event* e) {
    if (e->type != SDL_KEYDOWN || !ui.mainMenu)
        return false;
    // Every key, handled or not, returns false.
    switch (e->key.keysym.scancode) {
        case SDL_SCANCODE_UP:
            moveHighlight(-1);
            break;
        case SDL_SCANCODE_DOWN:
            moveHighlight(1);
            break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (ui.mainMenu->selectedIndex >= 0)
                ui.mainMenu->selectIndex(ui.mainMenu->selectedIndex);
            break;
        case SDL_SCANCODE_ESCAPE:
            closeMainMenu();  // as a press outside it does
            break;
        default:
            break;
    }
    return false;
}

// The names the recent-file rows show (their captions point into it while the menu is up).
std::vector<std::string> recentPaths, recentNames;

// The rows of the menu as it opens: the recent projects follow Import..., newest first.
std::vector<MenuRow> rowsWithRecentFiles(bool withExport) {
    std::vector<MenuRow> rows = mainMenuRows(withExport);
    recentPaths = loadRecentFiles();
    recentNames.clear();
    for (const std::string& p : recentPaths)
        recentNames.push_back(jsFilePath::getFileName(p));
    // The recent rows go after the Import row; without one, the menu gets none.
    auto at = std::find_if(rows.begin(), rows.end(),
                           [](const MenuRow& r) { return r.action == MenuAction::Import; });
    if (at == rows.end())
        return rows;
    ++at;
    // Each insert returns the new row's place, and +1 puts the next one after it, keeping the
    // loaded order: paths A, B give Import, A, B, then the separator. Each row's recent field is
    // its index in recentPaths.
    for (int i = 0; i < int(recentNames.size()); ++i)
        at =
            rows.insert(at, MenuRow{MenuAction::OpenRecent, recentNames[i].c_str(), 0xF0F6, i}) + 1;
    return rows;
}

void menuRowChosen(int index) {
    // Indexes outside the shown rows are ignored.
    if (index < 0 || index >= int(shownRows.size()))
        return;
    const MenuRow& row = shownRows[index];
    if (row.action == MenuAction::OpenRecent) {
        // A recent index outside recentPaths gives an empty path, so the menu closes without
        // opening anything.
        const std::string path =
            row.recent >= 0 && row.recent < int(recentPaths.size()) ? recentPaths[row.recent] : "";
        closeMainMenu();
        if (!path.empty())
            openRecentProject(path);
        return;
    }
    // Every other row goes through chooseMenuAction, which checks it is enabled.
    chooseMenuAction(row.action);
}

}  // namespace

// ---- rows and geometry ----

std::vector<MenuRow> mainMenuRows(bool withExport) {
    // The rows in display order; separators carry the caption "---" and no icon, and captions are
    // localization keys.
    std::vector<MenuRow> rows = {
        {MenuAction::New, "New", 0xF15B},
        {MenuAction::Open, "Open...", 0xF07C},
        {MenuAction::Import, "Import...", 0xF090},
        {MenuAction::Separator, "---", 0},
        {MenuAction::Save, "Save...", 0xF0C7},
        {MenuAction::SaveAs, "Save As...", 0xF0C7},
        {MenuAction::Export, "Export to MivoStick", 0xF08B},
        {MenuAction::ExportDesign, "Export Design...", 0xF019},
        {MenuAction::Separator, "---", 0},
        {MenuAction::Undo, "Undo", 0xF1DA},
        {MenuAction::Redo, "Redo", 0xF01E},
        {MenuAction::Separator, "---", 0},
        {MenuAction::Cut, "Cut", 0xF0C4},
        {MenuAction::Copy, "Copy", 0xF0C5},
        {MenuAction::Paste, "Paste", 0xF0EA},
        {MenuAction::Duplicate, "Duplicate", 0xF24D},
        {MenuAction::Delete, "Delete", 0xF1F8},
        {MenuAction::Separator, "---", 0},
        {MenuAction::AlignLeft, "Align Left", 0xF036},
        {MenuAction::AlignCenter, "Align Center", 0xF037},
        {MenuAction::AlignRight, "Align Right", 0xF038},
        {MenuAction::Separator, "---", 0},
        {MenuAction::SendBackward, "Send Backward", 0xF149},
        {MenuAction::BringForward, "Bring Forward", 0xF148},
        {MenuAction::MergeDown, "Merge Down", 0xF247},
        {MenuAction::Separator, "---", 0},
        {MenuAction::SewPreview, "Sew Preview", 0xF04B},  // the sewing played on the canvas
        {MenuAction::Settings, "Settings...", 0xF013},
        {MenuAction::Separator, "---", 0},
        {MenuAction::Exit, "Exit", 0},
    };
    // Without export the Export row is removed and the last row, Exit, gets an icon; with export
    // Exit keeps icon 0 and openMainMenu gives it a blank one.
    if (!withExport) {
        rows.erase(std::find_if(rows.begin(), rows.end(),
                                [](const MenuRow& r) { return r.action == MenuAction::Export; }));
        rows.back().icon = 0xF00D;
    }
    return rows;
}

MenuGeometry mainMenuGeometry(int available, bool withExport, int recentRows) {
    const std::vector<MenuRow> all = mainMenuRows(withExport);
    // Rows that are not separators, and the height of the menu with 36-point rows.
    const int rows = recentRows + int(std::count_if(all.begin(), all.end(), [](const MenuRow& r) {
                         return r.action != MenuAction::Separator;
                     }));
    const int cap = rows * 36 + 70;
    MenuGeometry g;
    g.height = std::min(available, cap);
    // Same as available >= cap: full 36-point rows and height equal to cap.
    if (available > cap - 1) {
        g.rowHeight = 36;
    } else {
        // Otherwise rows shrink to fit, never below 20 points: 25 rows in 700 points give (700 −
        // 70) / 25 = 25 and a height of 25 × 25 + 70 = 695. When the floor of 20 applies, the rows
        // can need more than available, and the height stays at available.
        g.rowHeight = std::max(20, (g.height - 70) / rows);
        g.height = std::min(available, g.rowHeight * rows + 70);
    }
    return g;
}

// ---- enabled rows and captions ----

bool menuActionEnabled(MenuAction action) {
    // With no document or no layers, Save, Save As and both exports are disabled, and so are Undo
    // and Redo without a document.
    const bool hasLayers = theDocument && theDocument->layerCount() > 0;
    switch (action) {
        case MenuAction::Separator:
            return false;
        case MenuAction::Import:
            return hasRoomForLayer();
        case MenuAction::Save:
        case MenuAction::SaveAs:
        case MenuAction::Export:
        case MenuAction::ExportDesign:
            return hasLayers;
        case MenuAction::SewPreview:
            return canStartSewPreview();  // a design without stitches has nothing to sew
        case MenuAction::Undo:
            return theDocument && theDocument->history.canUndo();
        case MenuAction::Redo:
            return theDocument && theDocument->history.canRedo();
        case MenuAction::Cut:
            return canCut();
        case MenuAction::Copy:
            return canCopy();
        case MenuAction::Paste:
            return canPaste();
        case MenuAction::Duplicate:
            return canDuplicate();
        case MenuAction::Delete:
            return canDelete();
        case MenuAction::AlignLeft:
            return currentControlStates().alignLeft;
        case MenuAction::AlignCenter:
            return currentControlStates().alignCenter;
        case MenuAction::AlignRight:
            return currentControlStates().alignRight;
        case MenuAction::SendBackward:
            return canSendBackward();
        case MenuAction::BringForward:
            return canBringForward();
        case MenuAction::MergeDown:
            return canMergeDown();
        // New, Open, Settings, Exit and OpenRecent land here and are always enabled.
        default:
            return true;
    }
}

std::string menuCaption(const MenuRow& row) {
    // Undo and Redo name the step they act on, with both parts localized separately: "Undo "
    // followed by the history's step name.
    if (theDocument && row.action == MenuAction::Undo && theDocument->history.canUndo())
        return localizedString("Undo ") + localizedString(theDocument->history.undoName());
    if (theDocument && row.action == MenuAction::Redo && theDocument->history.canRedo())
        return localizedString("Redo ") + localizedString(theDocument->history.redoName());
    return localizedString(row.caption);
}

// ---- opening, keys, closing ----

void openMainMenu() {
    // The log lines and the network check run on every call, also when the menu is already open.
    GUI_LogPrint("Mark 00\n");
    checkStickNetwork("IP Address (2): %s\n");
    GUI_LogPrint("Mark 01\n");
    if (stickConnected)
        GUI_LogPrint("Mivo Stick Connected\n");
    const bool withExport = stickConnected;
    if (ui.mainMenu)
        return;

    // Rows, geometry and captions all come from shownRows, so list index i is shownRows[i]. The
    // available height is the window between the top and bottom bars.
    shownRows = rowsWithRecentFiles(withExport);
    const MenuGeometry g = mainMenuGeometry(GUI_windowHeight - kTopBarHeight - kBottomBarHeight,
                                            withExport, int(recentPaths.size()));
    std::vector<std::string> captions;
    for (const MenuRow& row : shownRows)
        captions.push_back(row.action == MenuAction::Separator ? "---" : menuCaption(row));
    ui.mainMenu =
        new GUI_List(ui.root, captions, 0, kTopBarHeight, kToolboxWidth, g.height, g.rowHeight,
                     [](GUI_List*, const char*, int i) { menuRowChosen(i); });
    ui.mainMenu->set_align_flags(ALIGN_ABSOLUTE);
    ui.mainMenu->bgColor = rgb(0x545A66, 204);
    ui.mainMenu->eventHandler = menuKeys;
    const int s = GUI_scale;
    for (int i = 0; i < ui.mainMenu->getCount(); ++i) {
        GUI_ListCell* cell = ui.mainMenu->getCell(i);
        const MenuRow& row = shownRows[i];
        if (row.action == MenuAction::Separator)
            continue;
        // Enabled states and captions are read once, as the menu opens.
        cell->selectable = menuActionEnabled(row.action);
        // A row without an icon gets a blank one, so that every caption starts at 50 points.
        SDL_Texture* icon = row.icon ? iconTexture(row.icon, 0) : blankIcon();
        int iw = 0;
        SDL_QueryTexture(icon, nullptr, nullptr, &iw, nullptr);
        // Icons narrower than 30 points get the rest as a gap: a 16-point icon at scale 2 is 32
        // pixels wide, 32 / 2 = 16, so the gap is 14.
        cell->iconGap = std::max(0, 30 - iw / s);
        cell->set_padding(0, 0, 0, 20);
        cell->set_image(icon);
        cell->tintColor = GUI_White;
    }
    // No row starts highlighted, so the first Down lands on the first enabled row.
    ui.mainMenu->selectedIndex = -1;

    applyMainWindowInput();
    ui.menuButton->pressed = true;
    ui.galleryButton->disable();
}

void closeMainMenu() {
    // Closing when no menu is open does nothing, so actions run from elsewhere can call it freely.
    if (!ui.mainMenu)
        return;
    ui.mainMenu->close();
    ui.mainMenu->hide();
    // Clearing the pointer lets openMainMenu open a new menu.
    ui.mainMenu = nullptr;
    applyMainWindowInput();
    ui.menuButton->pressed = false;
    refreshControls();
}

// ---- actions ----

void chooseMenuAction(MenuAction action) {
    // A disabled action returns before closing, so an open menu stays as it is.
    if (!menuActionEnabled(action))
        return;
    // Rows that open a dialog hide the menu first and close it once the dialog is done; the
    // settings dialog closes it when it closes itself.
    if (ui.mainMenu &&
        (action == MenuAction::Open || action == MenuAction::Import || action == MenuAction::Save ||
         action == MenuAction::SaveAs || action == MenuAction::Settings))
        ui.mainMenu->hide();
    switch (action) {
        case MenuAction::New:
            whenChangesSettled(newDesign);
            break;
        case MenuAction::Open:
            openProjectDialog();
            break;
        case MenuAction::Import:
            importDesignDialog();
            break;
        case MenuAction::Save:
            saveProjectDialog();
            break;
        case MenuAction::SaveAs:
            saveAsDialog();
            break;
        case MenuAction::ExportDesign:
            exportDesignDialog();
            break;
        case MenuAction::Export:
            // After this frame, so that the window shows the closed menu while the transfer
            // holds the main loop.
            GUI_AddHeartbeat(new RunOnce(exportToStick));
            break;
        case MenuAction::SewPreview:
            startSewPreview();
            break;
        case MenuAction::Undo:
            undoEdit();
            break;
        case MenuAction::Redo:
            redoEdit();
            break;
        case MenuAction::Cut:
            cutLayer();
            break;
        case MenuAction::Copy:
            copyLayer();
            break;
        case MenuAction::Paste:
            pasteLayer();
            break;
        case MenuAction::Duplicate:
            duplicateLayer();
            break;
        case MenuAction::Delete:
            deleteLayer();
            break;
        case MenuAction::AlignLeft:
            alignLeft();
            break;
        case MenuAction::AlignCenter:
            alignCenter();
            break;
        case MenuAction::AlignRight:
            alignRight();
            break;
        case MenuAction::SendBackward:
            sendBackward();
            break;
        case MenuAction::BringForward:
            bringForward();
            break;
        case MenuAction::MergeDown:
            mergeDown();
            break;
        case MenuAction::Settings:
            openSettingsDialog();
            break;
        case MenuAction::Exit:
            requestExit();
            break;
        // Recent rows are handled by menuRowChosen and do nothing here.
        case MenuAction::OpenRecent:
            break;
        case MenuAction::Separator:
            break;
    }
    // Controls are refreshed after each enabled action; the menu is then closed unless the action
    // was Settings.
    refreshControls();
    if (action != MenuAction::Settings)
        closeMainMenu();
}

void openGalleryOverlay() {
    // The button keeps its pressed colours while the gallery is open.
    ui.galleryButton->pressed = true;
    // The gallery is placed by the horizontal centre of its button.
    openGallery(ui.galleryButton->x + ui.galleryButton->w / 2);
}

void openEmoticons() {
    openEmoticonBalloon(ui.emoticonButton);
}
