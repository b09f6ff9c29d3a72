/*
 * Builds the modal Settings dialog and either commits or rolls back what it edits. The four
 * switches write into the live settings as soon as they are flipped. Their starting values are
 * kept in remembered so that Cancel can put them back. The drop-downs change nothing until OK,
 * which stores model, hoop, language, display mode and the switches, saves, runs onStored and
 * finishes. openSettingsDialog opens only one dialog at a time through openDialog, and its
 * beginMainWindowOverlay is paired with the endMainWindowOverlay in finish.
 */
#include "app/SettingDialog.h"

#include <algorithm>
#include <string>

#include "app/MachineModels.h"
#include "app/MainWindow.h"
#include "app/Settings.h"
#include "gui/Fonts.h"
#include "gui/Globals.h"
#include "gui/Label.h"
#include "base/Localization.h"
#include "gui/ToolBar.h"

namespace {

const SDL_Color kBarColor = {30, 38, 56, 187};
const SDL_Color kCaptionColor = {0xC0, 0xC0, 0xC0, 255};
const SDL_Color kItemColor = {0x40, 0x46, 0x80, 255};
const SDL_Color kDropdownBorder = {0xA0, 0xA0, 0xA0, 255};
const SDL_Color kButtonPressed = {0x2D, 0x89, 0xF9, 255};

// The dialog now shown, or null. openSettingsDialog refuses a second one while it is set, and
// finish and the destructor clear it.
SettingDialog* openDialog = nullptr;

// The live switch values in the order of the dialog's rows.
bool* liveSwitch(int row) {
    // Row order is jump stitches, grid, rulers, design center, matching the captions in
    // buildContent; storedSwitch uses the same order.
    bool* values[4] = {&settings.showJumpStitches, &settings.showGrid, &settings.showRulers,
                       &settings.showDesignCenter};
    return values[row];
}
bool* storedSwitch(int row) {
    bool* values[4] = {&settings.storedShowJumpStitches, &settings.storedShowGrid,
                       &settings.storedShowRulers, &settings.storedShowDesignCenter};
    return values[row];
}

GUI_Label* caption(GUI_View* parent, const char* key, int x, int y) {
    return new GUI_Label(parent, localizedString(key).c_str(), x, y, 0, 0, kCaptionColor, 0, 0);
}

GUI_Dropdown* dropdown(GUI_View* parent, const std::vector<std::string>& items, int x, int y,
                       int w) {
    auto* d = new GUI_Dropdown(parent, "", items, x, y, w, 25, kItemColor);
    d->borderColor = kDropdownBorder;
    return d;
}

GUI_ButtonFontAwesome* barButton(GUI_View* bar, Uint16 icon, int w,
                                 GUI_ButtonFontAwesome::ClickCallback onClick) {
    auto* b = new GUI_ButtonFontAwesome(bar, icon, 0, 0, w, 25, GUI_White, 1, std::move(onClick));
    b->normalBgColor = GUI_Grey;
    b->pressedBgColor = kButtonPressed;
    b->set_margin(5, 5, 5, 5);
    b->set_align_flags(ALIGN_RIGHT | ALIGN_CENTER_V);
    return b;
}

}  // namespace

SettingDialog::SettingDialog(GUI_View* parent)
    : GUI_Dialog(parent, localizedString("Setting").c_str(), 0, 320, 480) {
    // The dialog becomes the modal view and stays open on a click outside it; finish undoes both.
    GUI_modalView = this;
    GUI_closeModalOnOutsideClick = false;
    draggable = false;
    layoutMode = LAYOUT_COLUMN;

    auto* header = new GUI_ToolBar(this, TOOLBAR_TOP, 44);
    header->bgColor = kBarColor;
    GUI_Label* title = header->add_label(0, localizedString("Setting"), "");
    title->set_text_color(GUI_White);
    if (SDL_Texture* icon = GUI_RenderIcon(0xF013, nullptr, nullptr, GUI_White, 0))
        title->set_image(icon, false);
    title->layout_content();

    auto* content = new GUI_View(this, "Content", 0, 0, -1, -1, GUI_White);
    content->borderWidth = 0;
    content->draggable = false;
    buildContent(content);
    buildBars();
    update_layout();

    // Values as they are now: every hoop list shows the current hoop, the model shows its list.
    for (GUI_Dropdown* d : hoopDropdowns)
        d->select(settings.hoopIndex, false);
    // The hoop lists are set before the model. showHoopsOf only picks a hoop for a list whose
    // selectedIndex is still negative, so a hoop set here is kept.
    modelDropdown->select(settings.modelIndex, true);
    // Before any choice (a fresh installation) the list shows the language in use, not a blank.
    int language = settings.languageIndex;
    // A negative languageIndex means no choice was stored. The first of the three codes equal to
    // currentLanguage is shown; if none matches, the index stays negative.
    for (int i = 0; i <= 2 && language < 0; ++i) {
        if (currentLanguage == languageCode(i))
            language = i;
    }
    languageDropdown->select(language, false);
    displayDropdown->select(settings.displayMode, false);
    for (int row = 0; row < 4; ++row) {
        // remembered holds what Cancel restores; from here on the switch callbacks change the live
        // values.
        remembered[row] = *liveSwitch(row);
        switches[row]->state = *liveSwitch(row);
    }
    center_in_parent();
}

SettingDialog::~SettingDialog() {
    if (openDialog == this)
        openDialog = nullptr;
}

void SettingDialog::buildContent(GUI_View* content) {
    const std::vector<MachineModel>& models = machineModels();
    caption(content, "Model", 14, 4);
    std::vector<std::string> names;
    for (const MachineModel& m : models)
        names.push_back(m.name);
    modelDropdown = dropdown(content, names, 16, 32, 160);

    caption(content, "Hoop size(cm.)", 182, 4);
    // One hoop list per model, all at the same place and hidden; showHoopsOf shows the list whose
    // index matches the model.
    for (const MachineModel& m : models) {
        GUI_Dropdown* d = dropdown(content, m.hoopTexts, 184, 32, 120);
        d->hide();
        hoopDropdowns.push_back(d);
    }
    modelDropdown->onSelect = [this](GUI_Dropdown*, GUI_List*, int index, const char*) {
        showHoopsOf(index);
    };

    caption(content, "Language", 14, 80);
    languageDropdown = dropdown(content, {"English", "Thai", "Japanese"}, 16, 110, 160);
    caption(content, "Display Mode", 182, 80);
    displayDropdown = dropdown(content, {"Normal", "3D Effect", "Underlay"}, 184, 110, 120);

    const char* rows[4] = {"Show jump stitches", "Show Grid", "Show Rulers", "Show Design Center"};
    for (int row = 0; row < 4; ++row) {
        const int y = 180 + 40 * row;
        caption(content, rows[row], 14, y);
        // Each switch writes its row's live setting at once, so the change is in settings before
        // OK or Cancel.
        switches[row] = new GUI_Switch(content, 260, y, 39, 24, GUI_White,
                                       [row](GUI_Switch*, bool on) { *liveSwitch(row) = on; });
    }
}

void SettingDialog::buildBars() {
    auto* bottom = new GUI_ToolBar(this, TOOLBAR_BOTTOM, 44);
    bottom->bgColor = kBarColor;
    cancelButton = barButton(bottom, 0xF00D, 50, [this](GUI_ButtonFontAwesome*) { cancel(); });
    okButton = barButton(bottom, 0xF00C, 80, [this](GUI_ButtonFontAwesome*) { ok(); });
}

void SettingDialog::showHoopsOf(int model) {
    for (size_t i = 0; i < hoopDropdowns.size(); ++i) {
        GUI_Dropdown* d = hoopDropdowns[i];
        // Every list but the chosen model's is hidden with its popup closed, so another model's
        // popup cannot stay on screen.
        if (int(i) != model) {
            d->close_popup();
            d->hide();
            continue;
        }
        d->show();
        // A model whose list shows no hoop yet (a fresh installation, or a hoop index beyond
        // this model's list) offers the design area in use when it has it, else its first hoop,
        // so that OK never meets a model without a hoop.
        if (d->selectedIndex < 0) {
            const std::vector<Hoop>& hoops = machineModels()[i].hoops;
            int row = 0;
            // With no break, the last hoop that matches the current width and height wins; with no
            // match, row 0 is taken. With a current 10×10 and hoops 10×10 and 13×18, row 0 is
            // chosen.
            for (size_t h = 0; h < hoops.size(); ++h) {
                if (hoops[h].width == settings.hoopWidth && hoops[h].height == settings.hoopHeight)
                    row = int(h);
            }
            d->select(row, false);
        }
    }
    update_layout();
}

bool SettingDialog::handle_event(SDL_Event* e) {
    // A new window size closes the dialog as Cancel does; the event goes on to the others.
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        !finished) {
        // Returning false lets the other views still receive the resize after the dialog has
        // cancelled.
        cancel();
        return false;
    }
    // Escape is Cancel, as in every dialog of the desktop.
    if (e->type == SDL_KEYDOWN && e->key.keysym.sym == SDLK_ESCAPE && !finished) {
        cancel();
        return true;
    }
    return GUI_Dialog::handle_event(e);
}

void SettingDialog::cancel() {
    if (finished)
        return;
    // Only the switches need undoing, since nothing else is written before OK.
    for (int row = 0; row < 4; ++row)
        *liveSwitch(row) = remembered[row];
    finish();
}

void SettingDialog::ok() {
    if (finished)
        return;
    // A drop-down without a selection (a fresh installation) keeps the value it stands for.
    const int model = modelDropdown->selectedIndex;
    // Model and hoop are stored only together, and only when both indices fall inside their lists;
    // otherwise the previous model and hoop stay.
    if (model >= 0 && model < int(hoopDropdowns.size())) {
        const int hoop = hoopDropdowns[size_t(model)]->selectedIndex;
        const std::vector<Hoop>& hoops = machineModels()[size_t(model)].hoops;
        if (hoop >= 0 && hoop < int(hoops.size())) {
            settings.modelIndex = model;
            settings.hoopIndex = hoop;
            settings.hoopWidth = hoops[size_t(hoop)].width;
            settings.hoopHeight = hoops[size_t(hoop)].height;
        }
    }
    const int language = languageDropdown->selectedIndex;
    if (language >= 0 && language <= 2) {
        settings.languageIndex = language;
        currentLanguage = languageCode(language);
    }
    if (displayDropdown->selectedIndex >= 0)
        settings.displayMode = std::min(displayDropdown->selectedIndex, 2);
    // The live values, already changed by the switches, are copied into their stored counterparts
    // before saving.
    for (int row = 0; row < 4; ++row)
        *storedSwitch(row) = *liveSwitch(row);
    saveSettings();
    if (onStored) {
        // onStored is copied into a local first, so the call runs on that copy even if onStored is
        // replaced during it.
        std::function<void()> stored = onStored;
        stored();
    }
    finish();
}

void SettingDialog::finish() {
    finished = true;
    // Every drop-down's popup is closed, the hidden hoop lists included, before the dialog goes.
    for (GUI_Dropdown* d : {modelDropdown, languageDropdown, displayDropdown})
        d->close_popup();
    for (GUI_Dropdown* d : hoopDropdowns)
        d->close_popup();
    // The modal globals are restored only while they still point at this dialog.
    if (GUI_modalView == this) {
        GUI_modalView = nullptr;
        GUI_closeModalOnOutsideClick = true;
    }
    if (openDialog == this)
        openDialog = nullptr;
    hide();
    close();
    endMainWindowOverlay();
}

SettingDialog* openSettingsDialog() {
    // Returns null when there is no top view or a dialog is already open, so this function never
    // opens a second one.
    if (GUI_TopView == nullptr || openDialog != nullptr)
        return nullptr;
    beginMainWindowOverlay();
    openDialog = new SettingDialog(GUI_TopView);
    openDialog->onStored = retranslateMainWindow;
    return openDialog;
}
