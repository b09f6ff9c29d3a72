/*
 * Builds a balloon dialog for browsing a local folder of thumbnail images and asking for the
 * matching design to be downloaded. The constructor lists the catalogue's subfolders as
 * categories. Choosing a category fills the content list through listFolder; choosing a folder
 * entry browses down, and choosing an image previews it and enables the download button. download
 * runs at most once per dialog: it closes the dialog, turns the chosen path into a gallery URL and
 * hands it to the starter given at construction. If the catalogue is empty, the constructor stops
 * after the category list, and the later methods check for the widgets it never made.
 */
#include "app/ImageViewDialog.h"

#include <algorithm>

#include "gui/Draw.h"
#include "base/FileUtils.h"
#include "gui/Fonts.h"
#include "gui/Globals.h"
#include "base/Localization.h"
#include "base/Log.h"
#include "net/GalleryUrl.h"

namespace {

// Geometry in points. The balloon's arrow sits on its top side, so the body begins arrowSize
// below the dialog's top.
constexpr int kInset = 12;
constexpr int kCloseSize = 30;
// Lists start below the close button, with 8-point gaps above and below it: 12 + 8 + 30 + 8 = 58.
constexpr int kListTop = kInset + 8 + kCloseSize + 8;
constexpr int kCategoryX = 14, kCategoryW = 200, kCategoryRow = 40;
// The columns abut: the content list starts where the category list ends (14 + 200 = 214), and the
// preview starts where the content list ends (214 + 250 = 464).
constexpr int kContentX = 214, kContentW = 250, kContentRow = 36;
constexpr int kPreviewX = 464, kPreviewRight = 14;
constexpr int kPreviewTop = 24;
constexpr int kRowIconX = 12;    // icon's left edge in a row
constexpr int kRowIconBox = 24;  // width kept for the icon, so texts line up
constexpr Uint16 kCloseGlyph = 0xF00D;

const char* const kModule = "ImageViewDialog";

}  // namespace

ImageViewDialog::ImageViewDialog(GUI_View* parent, int y, int w, int h, std::string catalogue,
                                 std::string baseUrl, DownloadStarter startDownload)
    : BalloonDialog(parent, y, w, h),
      catalogue_(std::move(catalogue)),
      baseUrl_(std::move(baseUrl)),
      startDownload_(std::move(startDownload)) {
    arrowSide = ARROW_TOP;
    cornerRadius = 6;
    const SDL_Color white = GUI_White;
    // Both icons are rendered once in white so that drawRow can tint them per row with a colour
    // mod. The destructor frees them.
    folderIcon_ = GUI_RenderIcon(kFolderIcon, nullptr, nullptr, white, 1);
    imageIcon_ = GUI_RenderIcon(kImageIcon, nullptr, nullptr, white, 1);

    // The button sits in the top-right corner; with w = 800 its left edge is 800 - 12 - 10 - 30 =
    // 748.
    closeButton = new GUI_ButtonFontAwesome(this, kCloseGlyph, w - kInset - 10 - kCloseSize,
                                            kInset + 8, kCloseSize, kCloseSize, kInk, 1,
                                            [this](GUI_ButtonFontAwesome*) { close(); });
    // Lists fill the height left below kListTop, but never less than one category row; with h =
    // 300 that is 300 - 58 - 12 - 12 = 218.
    const int listH = std::max(kCategoryRow, h - kListTop - kInset - 12);
    categoryList = new GUI_List(
        this, kCategoryX, kListTop, kCategoryW, listH, kCategoryRow,
        [this](GUI_List*, const char* text, int) { chooseCategory(text ? text : ""); },
        [this](GUI_ListCell* row) { drawRow(row, true); });
    categoryList->noHover = true;
    categoryList->bgColor = kPaper;
    categoryList->borderWidth = 0;

    ofDirectory dir(catalogue_);
    dir.listDir();
    // Returning here leaves the content list, preview and download button unmade, so every later
    // use of them goes through a null check.
    if (dir.size() == 0) {
        GUI_LogError(kModule) << "Directory is empty";
        return;
    }
    dir.sort();
    GUI_LogVerbose("", "Start loop through files");
    // Only folders become categories; plain files in the catalogue are skipped.
    for (const jsFile& entry : dir.getFiles()) {
        if (!entry.isDirectory())
            continue;
        GUI_LogVerbose("", "Start add cell");
        GUI_ListCell* row = categoryList->addCell(entry.getFileName());
        // addCell may return null, and such a row is simply left out.
        if (row == nullptr)
            continue;
        GUI_LogVerbose("", "Start config cell");
        row->bgColor = kPaper;
        row->titleColor = kInk;
        GUI_LogVerbose("", "End config cell");
    }
    GUI_LogVerbose("", "End loop through files");

    contentList = new GUI_List(
        this, kContentX, kListTop, kContentW, listH, kContentRow,
        [this](GUI_List*, const char*, int index) { chooseEntry(index); },
        [this](GUI_ListCell* row) {
            // The tag is bounds-checked against entries_ before indexing. A row whose tag matches
            // no entry draws with the image icon.
            drawRow(row, row->tag >= 0 && size_t(row->tag) < entries_.size() &&
                             entries_[size_t(row->tag)].folder);
        });
    contentList->noHover = true;
    contentList->bgColor = kPaper;
    contentList->borderWidth = 0;

    // The panel takes the width right of the content list, but no less than the preview size; with
    // w = 800 that is 800 - 14 - 464 = 322.
    const int panelW = std::max(kPreviewSize, w - kPreviewRight - kPreviewX);
    previewPanel = new GUI_View(this, "Preview", kPreviewX, kListTop, panelW, listH, GUI_White);
    previewPanel->borderWidth = 0;
    previewPanel->draggable = false;
    preview = new GUI_Label(previewPanel, "", 0, kPreviewTop, panelW, kPreviewSize + 16, kInk,
                            TITLE_CENTER_H | TITLE_CENTER_V, 0);
    downloadButton =
        new GUI_Button(previewPanel, localizedString("  Download  ").c_str(), 0,
                       kPreviewTop + kPreviewSize + 16 + 24, 0, 36, GUI_White,
                       TITLE_CENTER_H | TITLE_CENTER_V, 0, [this](GUI_Button*) { download(); });
    downloadButton->bgColor = kInk;
    downloadButton->cornerRadius = 4;
    downloadButton->borderWidth = 0;
    downloadButton->set_padding(0, 12, 0, 12);
    downloadButton->set_align_flags(ALIGN_CENTER_H);
    // Nothing to fetch until a thumbnail is chosen.
    downloadButton->disable();
}

// Only the two row icons are freed here; the preview's texture belongs to its label.
ImageViewDialog::~ImageViewDialog() {
    if (folderIcon_)
        SDL_DestroyTexture(folderIcon_);
    if (imageIcon_)
        SDL_DestroyTexture(imageIcon_);
}

// The base close runs on every call, but onClosed fires only on the first, because closed_ is set
// before calling it.
void ImageViewDialog::close() {
    BalloonDialog::close();
    if (closed_)
        return;
    closed_ = true;
    if (onClosed)
        onClosed();
}

bool ImageViewDialog::handle_event(SDL_Event* e) {
    // Escape is consumed only while the dialog is showing and not yet closed; otherwise it falls
    // through to the base handler.
    if (e->type == SDL_KEYDOWN && e->key.keysym.sym == SDLK_ESCAPE && is_visible() && !closed_) {
        close();
        return true;
    }
    // Laid out for the window it opened in: a new window size closes it, as it does the other
    // overlays. The event goes on to the rest of the window.
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !closed_) {
        close();
        return false;
    }
    return BalloonDialog::handle_event(e);
}

// An index out of range, including a negative one, counts as not a folder.
bool ImageViewDialog::entryIsFolder(int index) const {
    return index >= 0 && size_t(index) < entries_.size() && entries_[size_t(index)].folder;
}

void ImageViewDialog::chooseCategory(const std::string& name) {
    if (name.empty())
        return;
    // Joining the name to the catalogue always lists the category's top folder, which is how
    // choosing it again leaves a subfolder.
    listFolder(jsFilePath::join(catalogue_, name));
}

void ImageViewDialog::listFolder(const std::string& folder) {
    if (contentList == nullptr)
        return;
    // The rows and entries_ are cleared together, and an entry is pushed only when its row was
    // added. This keeps row i and entries_[i] the same item, which chooseEntry and the row drawer
    // rely on.
    contentList->removeAllCells();
    entries_.clear();
    ofDirectory dir(folder);
    dir.allowExt("jpg");
    dir.listDir();
    // An empty folder leaves both the list and entries_ empty, so every later index is rejected.
    if (dir.size() == 0) {
        GUI_LogWarning(kModule) << "Directory is empty";
        return;
    }
    dir.sort();
    for (const jsFile& entry : dir.getFiles()) {
        if (!entry.exists())
            continue;
        GUI_ListCell* row = contentList->addCell(entry.getFileName());
        if (row == nullptr)
            continue;
        row->bgColor = kPaper;
        row->titleColor = kInk;
        entries_.push_back({entry.path(), entry.isDirectory()});
    }
}

void ImageViewDialog::chooseEntry(int index) {
    if (index < 0 || size_t(index) >= entries_.size())
        return;
    // A copy: browsing down replaces the entries.
    const Entry entry = entries_[size_t(index)];
    // The path is recorded for folders too, but activeIsFile_ stays false for them, and that
    // blocks download.
    activePath_ = entry.path;
    activeIsFile_ = !entry.folder;
    if (entry.folder) {
        clearPreview();
        listFolder(entry.path);
        return;
    }
    showPreview(entry.path);
}

void ImageViewDialog::showPreview(const std::string& path) {
    if (preview == nullptr)
        return;
    // A failed load still reaches set_image with null, which clears the previous preview.
    SDL_Texture* texture = GUI_LoadImage(path);
    if (texture == nullptr)
        GUI_LogError(kModule) << "cannot load " << path;
    // The label owns the texture and destroys the one it showed before.
    preview->set_image(texture);
    if (texture) {
        const int side = kPreviewSize * GUI_scale;
        // The image rectangle is in pixels, so it is centred within the label using the scaled
        // side.
        preview->imageRect = {(preview->w - side) / 2, (preview->h - side) / 2, side, side};
    }
    // Once a download has been pressed, a new preview no longer re-enables the button.
    if (downloadButton && !pressed_)
        downloadButton->enable();
}

void ImageViewDialog::clearPreview() {
    if (preview)
        preview->set_image(nullptr);
    if (downloadButton)
        downloadButton->disable();
}

void ImageViewDialog::download() {
    // The first press starts the one download of this dialog; later presses find it closing.
    if (pressed_ || !activeIsFile_)
        return;
    // pressed_ is set and the button disabled before close() runs, so any press arriving during or
    // after closing returns at the guard above.
    pressed_ = true;
    if (downloadButton)
        downloadButton->disable();
    close();
    GUI_LogVerbose("", "URL base: %s", baseUrl_.c_str());
    GUI_LogVerbose("", "activePath: %s", activePath_.c_str());
    const std::string path = gallery::cataloguePath(activePath_, catalogue_);
    GUI_LogVerbose("", "basepath: %s", path.c_str());
    const std::string url = gallery::designUrl(baseUrl_, activePath_, catalogue_);
    GUI_LogVerbose("", "Path: %s", gallery::designPath(activePath_, catalogue_).c_str());
    GUI_LogVerbose("", "URL: %s", url.c_str());
    // An empty URL is logged and nothing starts, but the dialog is already closed by then.
    if (url.empty()) {
        GUI_LogError(kModule) << activePath_ << " is not in the catalogue " << catalogue_;
        return;
    }
    if (startDownload_)
        startDownload_(url);
}

void ImageViewDialog::drawRow(GUI_ListCell* row, bool folder) const {
    const int s = GUI_scale;
    // A selected row swaps paper and ink, filling with ink and writing in paper colour.
    const bool selected = row->selected && row->selectable;
    const SDL_Color paper = selected ? kInk : kPaper;
    const SDL_Color ink = selected ? kPaper : kInk;
    GUI_FillRect(0, 0, row->w, row->h, paper);
    // A hairline between rows.
    GUI_FillRect(kRowIconX * s, row->h - 1, row->w - 2 * kRowIconX * s, 1,
                 SDL_Color{0xDD, 0xD8, 0xD4, 0xFF});
    SDL_Texture* icon = folder ? folderIcon_ : imageIcon_;
    int iw = 0, ih = 0;
    if (icon && GUI_renderer && SDL_QueryTexture(icon, nullptr, nullptr, &iw, &ih) == 0) {
        // Folder icons always take the accent colour; image icons take the current ink, so they
        // invert with selection.
        const SDL_Color tint = folder ? kFolderAccent : ink;
        SDL_SetTextureColorMod(icon, tint.r, tint.g, tint.b);
        // The icon is centred within a 24-point box that starts 12 points in, whatever its own
        // width.
        const SDL_Rect at = {kRowIconX * s + (kRowIconBox * s - iw) / 2, (row->h - ih) / 2, iw, ih};
        SDL_RenderCopy(GUI_renderer, icon, nullptr, &at);
    }
    // The row draws its text after this, in its title colour.
    row->titleColor = ink;
    // The text starts after the icon box plus a 10-point gap: (12 + 24 + 10) × scale.
    row->titleRect.x = (kRowIconX + kRowIconBox + 10) * s;
    row->titleRect.y = (row->h - row->titleRect.h) / 2;
}
