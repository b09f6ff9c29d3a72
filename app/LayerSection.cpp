/*
 * Builds the toolbox's layer section (a title label, a tool bar of six layer commands and a list
 * whose rows are drawn by drawLayerRow) and hosts the editor's one document. createEditorDocument
 * makes the document, then its layer textures, then the LayerListView that mirrors the document's
 * layers into ui.layerList. A click on a row goes to the view's rowClicked, and the view's
 * onChosen runs layerChosen, which refreshes the controls and panels. destroyEditorDocument tears
 * these down in the reverse order. Row drawing and clicks can happen while there is no view or
 * document, so each use of layerListView and theDocument checks it first.
 */
#include "app/LayerSection.h"
#include "design/layers/LayerKind.h"

#include <algorithm>
#include <map>
#include <memory>

#include "app/EditActions.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/PanelActions.h"
#include "app/Settings.h"
#include "app/StatusLine.h"
#include "app/WidgetHelpers.h"
#include "design/Document.h"
#include "app/LayerListView.h"
#include "render/LayerTextures.h"
#include "render/RasterTextureMaker.h"
#include "gui/Dialog.h"
#include "gui/Draw.h"
#include "base/FileUtils.h"
#include "gui/Globals.h"
#include "gui/IconButton.h"
#include "gui/Label.h"
#include "gui/List.h"
#include "base/Localization.h"
#include "base/Log.h"
#include "gui/ToolBar.h"
#include "stitchfont/FontEnv.h"

Document* theDocument = nullptr;

namespace {

constexpr int kLabelHeight = 24;
constexpr int kRowHeight = 64;
const SDL_Color kSelectedRow = {95, 112, 135, 255};
const SDL_Color kBoxOutline = rgb(0xC0C0C0);
const SDL_Color kRowInk = rgb(0x707070);

// The editor's layer textures and the list's view of the document; made with the document.
std::unique_ptr<LayerTextureMaker> textureMaker;
std::unique_ptr<LayerTextures> layerTextures;
std::unique_ptr<LayerListView> layerListView;

// The layer-kind icons of the selected row, by icon code, made on first use.
std::map<uint16_t, SDL_Texture*> kindIcons;

// Icons are cached by icon code, so layer kinds that share an icon share one texture. A null
// result from iconTexture stays in the map as null and is asked for again on the next call. The
// textures live until releaseLayerSectionTextures.
SDL_Texture* kindIcon(int type) {
    const uint16_t code = layerKind(type).icon();
    SDL_Texture*& t = kindIcons[code];
    if (!t)
        t = iconTexture(code, 0);
    return t;
}

// One row: selection fill, swatch strip, thumbnail in its box, stitch count (the row's title,
// which the cell draws itself after this).
void drawLayerRow(GUI_ListCell* cell) {
    const int s = GUI_scale;
    // The row's tag is taken as the layer index, both for the view's picture and for the
    // document's layer kind.
    const int index = cell->tag;
    GUI_FillRect(0, 0, cell->w, cell->h, cell->selected ? kSelectedRow : GUI_White);
    // A swatch strip 4 points wide down the left edge, drawn over the row fill.
    GUI_FillRect(0, 0, 4 * s, cell->h, cell->swatchColor);

    // The thumbnail box is 96 points wide and inset 8 points on all sides it touches; a 64-pixel
    // row at scale 1 gives the box 8,8,96,48.
    const SDL_Rect box = {8 * s, 8 * s, 96 * s, cell->h - 16 * s};
    if (cell->selected)
        GUI_FillRoundRect(box.x, box.y, box.w, box.h, 4 * s, GUI_White);
    int tw = 0, th = 0;
    if (layerListView && layerListView->iconSize(index, &tw, &th)) {
        // Fits the picture inside the box at 90 percent, keeping its aspect: a 200×100 texture in
        // that box gives min(0.48, 0.48) × 0.9 = 0.432, so 86×43 pixels.
        const float k =
            0.9f * std::min(float(96 * s) / float(tw), float(cell->h - 16 * s) / float(th));
        const int dw = int(float(tw) * k), dh = int(float(th) * k);
        // Centred in the box across and in the row up and down, which is the box's centre too
        // since the box is inset equally above and below; the 86×43 example lands at 13,10.
        const SDL_Rect dst = {box.x + (box.w - dw) / 2, (cell->h - dh) / 2, dw, dh};
        layerListView->drawIcon(index, dst);
    }
    // The outline is drawn after the thumbnail so that it stays on top of it.
    GUI_DrawRoundRect(box.x, box.y, box.w, box.h, 4 * s, kBoxOutline);

    const SDL_Color ink = cell->selected ? GUI_White : kRowInk;
    int textX = box.x + box.w + 8 * s;
    if (cell->selected && theDocument && theDocument->validIndex(index)) {
        if (SDL_Texture* icon = kindIcon(theDocument->layers[index].properties.type)) {
            int iw = 0, ih = 0;
            SDL_QueryTexture(icon, nullptr, nullptr, &iw, &ih);
            // Clears any colour modulation on the texture, so the icon is drawn in its own
            // colours.
            SDL_SetTextureColorMod(icon, 255, 255, 255);
            // The icon's bottom sits 8 points above the row's bottom, where the title's bottom
            // goes too.
            const SDL_Rect r = {textX, cell->h - 8 * s - ih, iw, ih};
            SDL_RenderCopy(GUI_renderer, icon, nullptr, &r);
            textX += iw + 4 * s;
        }
    }
    // The cell draws its title after this callback, so these only set its colour and place: right
    // of the box, or of the kind icon when one was drawn.
    cell->titleColor = ink;
    cell->titleRect.x = textX;
    cell->titleRect.y = cell->h - 8 * s - cell->titleRect.h;
}

}  // namespace

int layersLabelTop(int windowHeight) {
    // Windows under 768 points tall get the higher label position.
    return windowHeight < 768 ? 294 : 470;
}

void buildLayerSection() {
    ui.layersLabel = new GUI_Label(ui.toolbox, localizedString("Layers").c_str(), 0,
                                   layersLabelTop(GUI_windowHeight), kToolboxWidth, kLabelHeight,
                                   GUI_White, TITLE_CENTER_V, 0);
    ui.layersLabel->bgColor = rgb(0x182539);
    ui.layersLabel->set_padding(0, 5, 0, 5);
    ui.layersLabel->set_align_flags(ALIGN_ABSOLUTE);

    ui.layerToolBar = new GUI_ToolBar(ui.toolbox, TOOLBAR_BOTTOM, 30);
    ui.layerToolBar->bgColor = rgb(0xC0C0C0);
    // Icons and actions are paired by index, one button each in ui.layerButtons[0] to [5].
    const Uint16 icons[6] = {0xF149, 0xF148, 0xF247, 0xF031, 0xF24D, 0xF1F8};
    const std::function<void()> actions[6] = {sendBackward, bringForward,   mergeDown,
                                              addText,      duplicateLayer, deleteLayer};
    for (int i = 0; i < 6; ++i) {
        // Each button's lambda holds its own copy of the action.
        std::function<void()> action = actions[i];
        ui.layerButtons[i] = GUI_CreateToolIcon(ui.layerToolBar, icons[i],
                                                [action](GUI_ButtonFontAwesome*) { action(); });
        ui.layerButtons[i]->normalTint = ui.layerButtons[i]->pressedTint = GUI_Black;
        ui.layerButtons[i]->tintColor = GUI_Black;
    }

    const int top = layersLabelTop(GUI_windowHeight) + kLabelHeight;
    // The height of 100 is temporary; fitLayerList sets the real one. The click callback checks
    // for the view because the list exists before createEditorDocument and after
    // destroyEditorDocument.
    ui.layerList = new GUI_List(
        ui.toolbox, 0, top, kToolboxWidth, 100, kRowHeight,
        [](GUI_List*, const char*, int index) {
            if (layerListView)
                layerListView->rowClicked(index);
        },
        drawLayerRow);
    ui.layerList->bgColor = GUI_White;
    ui.layerList->noHover = true;
    ui.layerList->set_align_flags(ALIGN_ABSOLUTE);
    // Lays the toolbox out first, so that fitLayerList reads the settled places of the label and
    // the tool bar.
    ui.toolbox->update_layout();
    fitLayerList();
}

void fitLayerList() {
    if (!ui.layerList || !ui.layerToolBar || !ui.layersLabel)
        return;
    const int top = ui.layersLabel->relY + ui.layersLabel->h;
    const int bottom = ui.toolbox->h - ui.layerToolBar->h;
    const int s = GUI_scale;
    ui.layerList->move_by(0, top - ui.layerList->relY);
    // A negative gap, when the tool bar reaches above the label's bottom, gives a list of height
    // 0.
    const int h = std::max(0, bottom - top);
    // fixedHeight and hSpec are in points and h in pixels: 600 pixels at scale 2 gives 300 points.
    ui.layerList->fixedHeight = h / s;
    ui.layerList->hSpec = h / s;
    ui.layerList->h = h;
    ui.layerList->layout_content();
    ui.layerList->clamp_pad();
}

void layerChosen(int index) {
    if (!theDocument || !theDocument->validIndex(index))
        return;
    const LayerProperties p = theDocument->layers[index].properties;
    refreshControls();
    fillPanelsFromLayer(p);
    theDocument->statusDirty = true;
    // The layer kind's panel decides which panel is shown: the shape panel, or the font panel for
    // every other kind.
    if (layerKind(p.type).panel() == LayerPanel::Shape)
        showShapePanel();
    else
        showFontPanel();
    // Only the chosen layer ends up highlighted.
    for (PESData& layer : theDocument->layers)
        layer.highlighted = false;
    theDocument->layers[index].highlighted = true;
}

void editorLog(int level, const std::string& module, const std::string& text) {
    switch (level) {
        case 0:
            GUI_LogVerbose(module) << text;
            break;
        case 1:
            GUI_LogNotice(module) << text;
            break;
        case 2:
            GUI_LogWarning(module) << text;
            break;
        // Any level above 2, and any negative one, is logged as an error.
        default:
            GUI_LogError(module) << text;
            break;
    }
}

void createEditorDocument() {
    theDocument = new Document();
    theDocument->localize = [](const std::string& key) { return localizedString(key); };
    theDocument->logSink = editorLog;
    // Textures first: the list's rows show them, so they must be drawn before the list follows.
    textureMaker = std::make_unique<RasterTextureMaker>();
    layerTextures = std::make_unique<LayerTextures>(*theDocument, *textureMaker);
    layerTextures->displayMode = [] { return settings.displayMode; };
    layerTextures->onMemoryWarning = [] {
        showMessageBox(MessageKind::Warning, localizedString("Memory Warning"),
                       localizedString("MEMORY_WARNING_MSG"));
    };
    layerListView = std::make_unique<LayerListView>(*theDocument, *layerTextures, ui.layerList);
    layerListView->onChosen = layerChosen;
    // Every LayerChanged announcement re-checks the stitch warning.
    theDocument->changes.subscribe([](const DocumentChange& c) {
        if (c.kind == DocumentChange::Kind::LayerChanged)
            checkStitchWarning();
    });
    // Stitch fonts come from the data folder; their log lines go to the application log.
    FontEnv& env = theDocument->fontEnv;
    env.files.dataFolder = jsDataFolder();
    env.files.read = [](const std::string& path, std::vector<uint8_t>& bytes) {
        const jsBuffer file = jsBufferFromFile(path);
        // An empty buffer counts as failure only when the file does not exist, so an existing
        // empty file reads as zero bytes.
        if (file.empty() && !jsFile::doesFileExist(path, false))
            return false;
        bytes.assign(file.getBuffer().begin(), file.getBuffer().end());
        return true;
    };
    env.log = [](int level, const std::string& module, const std::string& text) {
        if (level == kFontPrint) {
            // Drops one trailing newline before logging: "abc\n" logs the 3 characters "abc".
            const bool lineEnd = !text.empty() && text.back() == '\n';
            GUI_LogVerbose("", "%.*s", int(text.size() - lineEnd), text.c_str());
        } else {
            editorLog(level, module, text);
        }
    };
}

void destroyEditorDocument() {
    // The views and textures unsubscribe before the document goes.
    layerListView.reset();
    layerTextures.reset();
    delete theDocument;
    theDocument = nullptr;
    // The texture maker goes last, after the textures and the document.
    textureMaker.reset();
}

LayerTextures* editorLayerTextures() {
    return layerTextures.get();
}

void releaseLayerSectionTextures() {
    for (auto& entry : kindIcons) {
        if (entry.second)
            SDL_DestroyTexture(entry.second);
    }
    // Emptying the map lets kindIcon make the icons again if rows are drawn later.
    kindIcons.clear();
}
