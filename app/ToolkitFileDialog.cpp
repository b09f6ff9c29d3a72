// Section index: path rules; construction; events and actions.
#include "app/ToolkitFileDialog.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdlib>

#include "app/Platform.h"
#include "gui/Fonts.h"
#include "gui/Globals.h"
#include "base/Localization.h"
#include "base/StringUtils.h"
#include "gui/ToolBar.h"

namespace fs = boost::filesystem;

namespace {

// These sizes are in points. The constructor clamps them to the window: a window 400 wide gives
// min(520, max(380, 300)) = 380, and one 200 wide still gets 300.
constexpr int kWidth = 520, kHeight = 420;  // points
constexpr int kBarHeight = 44;
const SDL_Color kBarColor = {30, 38, 56, 187};
const SDL_Color kCaptionColor = {90, 90, 90, 255};
const SDL_Color kMessageColor = {200, 30, 30, 255};
// A folder of more entries than this shows the first ones only: every row is a view.
constexpr size_t kMaxRows = 3000;
// Two clicks on the same file row within this time take the file.
constexpr Uint32 kDoubleClickMs = 500;

// Only A to Z are changed. Bytes of 0x80 and above pass through untouched, so UTF-8 names keep
// their bytes.
std::string lowerAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return s;
}

// The error_code overload makes a path that cannot be checked read as "not a folder" instead of
// throwing. isFile below works the same way.
bool isFolder(const std::string& path) {
    boost::system::error_code ec;
    return fs::is_directory(fs::path(path), ec);
}

bool isFile(const std::string& path) {
    boost::system::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

// Examples: "/a/b" gives "/a", "/a" gives "/", and a name with no slash gives ".".
std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The root is treated separately so that joining "/" and "x" gives "/x", not "//x".
std::string joinPath(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The end of a text that fits into maxPx pixels of font 0, with "…" before it when cut.
std::string fitTail(const std::string& text, int maxPx) {
    TTF_Font* font = GUI_Font(0);
    int w = 0, h = 0;
    // The text comes back unchanged when there is no font, when measuring fails or when it already
    // fits.
    if (font == nullptr || !GUI_SizeText(font, text, &w, &h) || w <= maxPx)
        return text;
    // One UTF-8 character at a time is dropped from the front, and each remaining tail is measured
    // with "…" before it. If even the last character does not fit, "…" alone is returned.
    size_t start = 0;
    while (start < text.size()) {
        start = GUI_Utf8::nextChar(text, start);
        const std::string tail = "\xE2\x80\xA6" + text.substr(start);  // "…"
        if (GUI_SizeText(font, tail, &w, &h) && w <= maxPx)
            return tail;
    }
    return "\xE2\x80\xA6";
}

GUI_Label* caption(GUI_View* parent, const char* key, int x, int y) {
    return new GUI_Label(parent, localizedString(key).c_str(), x, y, 0, 0, kCaptionColor,
                         TITLE_CENTER_V, 0);
}

// The button is made with zero width and sized by its padding. Right alignment places it at the
// right-hand side of the toolbar.
GUI_Button* barButton(GUI_View* bar, const std::string& text, GUI_Button::ClickCallback onClick) {
    auto* b = new GUI_Button(bar, text.c_str(), 0, 0, 0, 30, GUI_Black,
                             TITLE_CENTER_H | TITLE_CENTER_V, 0, std::move(onClick));
    b->bgColor = GUI_Grey;
    b->cornerRadius = 5;
    b->borderWidth = 0;
    b->set_padding(0, 14, 0, 14);
    b->set_margin(5, 5, 5, 5);
    b->set_align_flags(ALIGN_RIGHT | ALIGN_CENTER_V);
    return b;
}

}  // namespace

// ---- path rules ----

std::string resolveTypedPath(const std::string& folder, const std::string& typed) {
    // A path starting with "/" is taken as given. "~" and "~/…" are put under HOME, and an unset
    // HOME gives "/…". Other text, "~user" included, is joined to the current folder.
    std::string path;
    if (!typed.empty() && typed[0] == '/') {
        path = typed;
    } else if (typed == "~" || typed.compare(0, 2, "~/") == 0) {
        const char* home = std::getenv("HOME");
        path = std::string(home ? home : "") + typed.substr(1);
    } else {
        path = joinPath(folder, typed);
    }
    // Resolve "." and ".." by name, so that "../x" typed in a folder reads as it looks.
    std::vector<std::string> parts;
    size_t start = 0;
    // Using "<=" also handles the part after the last slash. A path ending in "/" gives one extra
    // empty part, which is skipped.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        // ".." at the root stays at the root. For example, folder "/home/a" with "../b/./c" typed
        // gives "/home/b/c". The result always starts with "/" and never ends with one, except for
        // "/" itself.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

// Rows are "../" (except at the root), then the sorted folders each ending in "/", then the sorted
// files that match the pattern. Folders are not filtered, and names starting with "." are skipped.
// It returns false only when the folder cannot be opened, and rows still holds "../" in that case.
// An error partway through stops the listing but still returns true.
bool listFolder(const std::string& folder, const std::string& pattern,
                std::vector<std::string>& rows) {
    rows.clear();
    if (folder != "/")
        rows.push_back("../");
    std::vector<std::string> folders, files;
    boost::system::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    if (ec)
        return false;
    for (; it != fs::directory_iterator() && folders.size() + files.size() < kMaxRows;
         it.increment(ec)) {
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        boost::system::error_code typeError;
        if (fs::is_directory(it->path(), typeError)) {
            folders.push_back(name + "/");
        } else if (matchesFilePattern(name, pattern)) {
            files.push_back(name);
        }
    }
    // Names are compared without regard to ASCII case, and ties are broken by raw bytes so the
    // order is fixed. "B.txt", "a.txt" and "A.txt" sort as "A.txt", "a.txt", "B.txt".
    auto byName = [](const std::string& a, const std::string& b) {
        const std::string la = lowerAscii(a), lb = lowerAscii(b);
        return la != lb ? la < lb : a < b;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    rows.insert(rows.end(), folders.begin(), folders.end());
    rows.insert(rows.end(), files.begin(), files.end());
    return true;
}

// ---- construction ----

ToolkitFileDialog::ToolkitFileDialog(GUI_View* parent, const FileRequest& request,
                                     FileChooser::Done done)
    : GUI_Dialog(parent, request.title.c_str(), 0,
                 std::min(kWidth, std::max(GUI_windowWidth - 20, 300)),
                 std::min(kHeight, std::max(GUI_windowHeight - 20, 300))),
      request_(request),
      done_(std::move(done)) {
    // The dialog makes itself the modal view, and clicks outside it must not close it. finish
    // undoes both, but only while it is still the modal view.
    GUI_modalView = this;
    GUI_closeModalOnOutsideClick = false;
    draggable = false;
    layoutMode = LAYOUT_COLUMN;
    // w and h are in pixels, and dividing by GUI_scale gives the point sizes used to place the
    // children.
    const int wPt = w / GUI_scale, hPt = h / GUI_scale;

    auto* header = new GUI_ToolBar(this, TOOLBAR_TOP, 36);
    header->bgColor = kBarColor;
    header->add_label(0, request.title, "")->set_text_color(GUI_White);

    auto* content = new GUI_View(this, "Content", 0, 0, -1, -1, GUI_White);
    content->borderWidth = 0;
    content->draggable = false;
    // The list takes the height left after the header, the bottom bar and 160 points of fields
    // below it. At the full 420 points that is 420 − 36 − 44 − 160 = 180.
    const int listH = hPt - 36 - kBarHeight - 160;
    caption(content, "Folder:", 10, 8);
    folderLabel = new GUI_Label(content, "", 100, 8, 0, 0, GUI_Black, TITLE_CENTER_V, 0);
    listing = new GUI_List(
        content, std::vector<std::string>{"../"}, 10, 36, wPt - 20, listH, 25,
        [this](GUI_List*, const char*, int index) { chooseRow(index); }, 0);
    listing->noHover = true;
    listing->bgColor = GUI_White;
    listing->borderColor = GUI_Grey;

    const int rowY = 36 + listH + 10;
    caption(content, "File name:", 10, rowY + 4);
    // The file name is the part of initialPath after the last slash. With no slash, npos + 1 wraps
    // to 0 and the whole string is used.
    const std::string name =
        request.initialPath.empty()
            ? ""
            : request.initialPath.substr(request.initialPath.find_last_of('/') + 1);
    nameField = new GUI_EditText(content, name.c_str(), 100, rowY, wPt - 110, 30, GUI_Black,
                                 TITLE_CENTER_V, 0);
    caption(content, "File type:", 10, rowY + 42);
    std::vector<std::string> labels;
    for (const FileFilter& f : request.filters)
        labels.push_back(f.label);
    // With no filters there is one "*" entry. enterFolder then uses pattern "*", since index 0 is
    // not below a filter count of 0.
    if (labels.empty())
        labels.push_back("*");
    filterDropdown =
        new GUI_Dropdown(content, "", labels, 100, rowY + 38, wPt - 110, 25, GUI_Black);
    filterDropdown->select(0, false);
    // Changing the file type lists the current folder again with the new pattern.
    filterDropdown->onSelect = [this](GUI_Dropdown*, GUI_List*, int, const char*) {
        enterFolder(folder_);
    };
    messageLabel =
        new GUI_Label(content, "", 10, rowY + 74, 0, 0, kMessageColor, TITLE_CENTER_V, 0);

    auto* bottom = new GUI_ToolBar(this, TOOLBAR_BOTTOM, kBarHeight);
    bottom->bgColor = kBarColor;
    const std::string cancelText =
        request.cancelLabel.empty() ? localizedString("Cancel") : request.cancelLabel;
    // The accept label is acceptLabel when it is given, otherwise "Save" in Save mode and "Open"
    // otherwise.
    const std::string okText = !request.acceptLabel.empty()        ? request.acceptLabel
                               : request.mode == FileRequest::Save ? localizedString("Save")
                                                                   : localizedString("Open");
    cancelButton = barButton(bottom, cancelText, [this](GUI_Button*) { cancel(); });
    okButton = barButton(bottom, okText, [this](GUI_Button*) { accept(); });
    update_layout();
    center_in_parent();

    // The start folder is the parent of initialPath, then initialFolder, then the current
    // directory. It is resolved against the current directory so that relative starts work.
    std::string start =
        request.initialPath.empty() ? request.initialFolder : parentOf(request.initialPath);
    if (start.empty())
        start = currentDirectory();
    enterFolder(resolveTypedPath(currentDirectory(), start));
    nameField->focus();
}

// ---- events and actions ----

bool ToolkitFileDialog::handle_event(SDL_Event* e) {
    // Once finished, keys no longer accept or cancel. Return, keypad Enter and Escape are used up
    // here, and a window resize centres the dialog again.
    if (finished_)
        return GUI_Dialog::handle_event(e);
    if (e->type == SDL_KEYDOWN) {
        switch (e->key.keysym.scancode) {
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                accept();
                return true;
            case SDL_SCANCODE_ESCAPE:
                cancel();
                return true;
            default:
                break;
        }
    }
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        center_in_parent();
    return GUI_Dialog::handle_event(e);
}

void ToolkitFileDialog::enterFolder(const std::string& folder) {
    folder_ = folder;
    // A selectedIndex of −1 (nothing chosen) counts as the first filter.
    const int filter = std::max(0, filterDropdown->selectedIndex);
    const std::string pattern =
        filter < int(request_.filters.size()) ? request_.filters[size_t(filter)].pattern : "*";
    const bool readable = listFolder(folder_, pattern, rows_);
    std::vector<std::string> shown;
    for (const std::string& r : rows_)
        shown.push_back(r == "---" ? "--- " : r);  // "---" alone would be a separator row
    listing->setCells(shown);
    listing->selectedIndex = -1;
    // Resetting the last clicked row keeps a double click from spanning two folder listings.
    lastRow_ = -1;
    // The folder path is cut from the front to fit the width from the label's 110-point offset to
    // the right edge, in pixels.
    folderLabel->set_text(fitTail(folder_, (w - 110 * GUI_scale)));
    showMessage(readable ? "" : localizedString("The folder cannot be read."));
}

// Folder rows, which end in "/", and "../" change folder on a single click. A file row fills the
// name field, and a second click on the same row within kDoubleClickMs accepts it. For example,
// clicks at 1000 and 1400 ms accept, while clicks at 1000 and 1600 ms do not. Unsigned subtraction
// keeps this working when the tick count wraps.
void ToolkitFileDialog::chooseRow(int index) {
    if (index < 0 || index >= int(rows_.size()))
        return;
    const std::string row = rows_[size_t(index)];
    if (row == "../") {
        enterFolder(parentOf(folder_));
    } else if (!row.empty() && row.back() == '/') {
        enterFolder(joinPath(folder_, row.substr(0, row.size() - 1)));
    } else {
        const Uint32 now = SDL_GetTicks();
        const bool again = index == lastRow_ && now - lastRowTicks_ <= kDoubleClickMs;
        lastRow_ = index;
        lastRowTicks_ = now;
        nameField->set_text(row);
        if (again) {
            accept();
            return;
        }
    }
    nameField->focus();
}

void ToolkitFileDialog::accept() {
    if (finished_)
        return;
    // A name that is empty after trimming does nothing.
    const std::string typed = GUI_Trim(nameField->get_text());
    if (typed.empty())
        return;
    const std::string path = resolveTypedPath(folder_, typed);
    // Naming a folder opens it instead of returning it. The name field then goes back to
    // initialPath's file name in Save mode, or is cleared in Open mode.
    if (isFolder(path)) {
        enterFolder(path);
        nameField->set_text(
            request_.mode == FileRequest::Save
                ? request_.initialPath.substr(request_.initialPath.find_last_of('/') + 1)
                : "");
        return;
    }
    if (request_.mode == FileRequest::Open) {
        if (request_.fileMustExist && !isFile(path)) {
            showMessage(localizedString("The file does not exist."));
            return;
        }
    } else {
        if (!isFolder(parentOf(path))) {
            showMessage(localizedString("The folder does not exist."));
            return;
        }
        boost::system::error_code ec;
        // Only a second Save with the same existing path goes through. The first one records the
        // path and shows the warning, and saving to any other existing path asks again.
        if (request_.confirmOverwrite && fs::exists(fs::path(path), ec) &&
            replaceConfirmed_ != path) {
            replaceConfirmed_ = path;
            showMessage(
                localizedString("The file already exists. Press Save again to replace it."));
            return;
        }
    }
    finish(path);
}

void ToolkitFileDialog::cancel() {
    finish(std::nullopt);
}

void ToolkitFileDialog::showMessage(const std::string& text) {
    messageLabel->set_text(text);
}

// The finished flag makes every later call do nothing. The callback is moved into a local before
// it is called, so the dialog's copy is left empty and done runs at most once.
void ToolkitFileDialog::finish(const std::optional<std::string>& path) {
    if (finished_)
        return;
    finished_ = true;
    nameField->unfocus();
    filterDropdown->close_popup();
    if (GUI_modalView == this) {
        GUI_modalView = nullptr;
        GUI_closeModalOnOutsideClick = true;
    }
    hide();
    close();
    FileChooser::Done done = std::move(done_);
    if (done)
        done(path);
}

// With no top view there is nowhere to show the dialog, so done gets no path at once, as if
// cancelled. The new dialog is not kept here and reports only through done.
void openToolkitFileDialog(const FileRequest& request, FileChooser::Done done) {
    if (GUI_TopView == nullptr) {
        done(std::nullopt);
        return;
    }
    new ToolkitFileDialog(GUI_TopView, request, std::move(done));
}
