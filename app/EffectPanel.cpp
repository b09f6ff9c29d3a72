/*
 * Builds the collapsible effect panel in the toolbox and toggles it open and shut. The panel holds
 * a header button, a base-line dropdown and three sliders, and each control calls out to the
 * effect commands when used. `buildEffectPanel` has to run first, because `toggleEffectPanel` uses
 * the `ui` fields it fills, above all `effectPanelExpanded`. A window under 768 pixels high starts
 * collapsed and opens upwards over the panel above. A taller one pushes the layers label down
 * instead and refits the layer list.
 */
#include "app/EffectPanel.h"

#include "app/LayerSection.h"
#include "app/MainWindow.h"
#include "app/PanelActions.h"
#include "app/WidgetHelpers.h"
#include "gui/Button.h"
#include "gui/Dialog.h"
#include "gui/DropDown.h"
#include "gui/Globals.h"
#include "gui/Label.h"
#include "gui/List.h"
#include "base/Localization.h"
#include "gui/Slider.h"

namespace {

constexpr int kPanelTop = 270;
constexpr int kExpandedHeight = 200;
constexpr int kCollapsedHeight = 24;
// In points: `toggleEffectPanel` multiplies it by `GUI_scale`, so at scale 2 the panel and its
// neighbours move by 352 pixels.
constexpr int kTravel = kExpandedHeight - kCollapsedHeight;  // 176
constexpr Uint16 kIconExpanded = 0xF056;
constexpr Uint16 kIconCollapsed = 0xF055;
const SDL_Color kCaption = rgb(0x242424);

GUI_Slider* effectSlider(int y, float value) {
    auto* s = new GUI_Slider(ui.effectPanel, 70, y, 150, 40, value, 10);
    s->set_align_flags(ALIGN_ABSOLUTE);
    return s;
}

void setPanelHeight(int points) {
    ui.effectPanel->set_size(kToolboxWidth, points);
    // The panel's size and its `hSpec` are set together so that a later `update_layout` keeps the
    // new height. The icon shows expanded only for exactly `kExpandedHeight`.
    ui.effectPanel->hSpec = points;
    ui.effectButton->set_image(
        iconTexture(points == kExpandedHeight ? kIconExpanded : kIconCollapsed, 0));
}

}  // namespace

void buildEffectPanel() {
    // The same test runs again in `toggleEffectPanel` to choose which way the panel grows.
    const bool low = GUI_windowHeight < 768;
    ui.effectPanel = makeContainer(ui.toolbox, "EffectPanel", 0, kPanelTop, kToolboxWidth,
                                   low ? kCollapsedHeight : kExpandedHeight);
    ui.effectPanel->bgColor = rgb(0xEEF0F4);

    ui.effectButton =
        makeFilledButton(ui.effectPanel, localizedString("Effect"), 0, 0, kToolboxWidth,
                         kCollapsedHeight, rgb(0x005BD5), GUI_White, 16, 0, toggleEffectPanel);
    ui.effectButton->highlightColor = {255, 255, 255, 64};

    const std::vector<std::string> baseLines = {"Base Line: Normal", "Base Line: Circle",
                                                "Base Line: Circle-Bottom"};
    ui.baseLineDropdown =
        new GUI_Dropdown(ui.effectPanel, "", baseLines, 16, 36, 204, 32, GUI_Black);
    ui.baseLineDropdown->set_align_flags(ALIGN_ABSOLUTE);
    // The entries are translated before the list opens, so the shared `onDropdownOpen` shows them
    // in the current language.
    ui.baseLineDropdown->onOpen = [](GUI_Dropdown* d) {
        translateBaseLineEntries();
        onDropdownOpen(d);
    };
    ui.baseLineDropdown->onSelect = [](GUI_Dropdown*, GUI_List*, int j, const char*) {
        onBaseLineSelect(j);
    };
    ui.baseLineDropdown->onSelected = [](GUI_Dropdown*, GUI_List*, int) {
        runEffectCommand("Base Line");
    };

    ui.radiusLabel = makeLabel(ui.effectPanel, localizedString("Radius :"), 16, 80, kCaption);
    ui.angleLabel = makeLabel(ui.effectPanel, localizedString("Angle :"), 16, 120, kCaption);
    ui.rotateLabel = makeLabel(ui.effectPanel, localizedString("Rotate :"), 16, 160, kCaption);
    ui.radiusSlider = effectSlider(72, 0.5f);
    ui.angleSlider = effectSlider(112, 0.1f);
    ui.rotateSlider = effectSlider(152, 0.5f);
    // Radius and Angle run their command only when the slider is released. Rotate previews on
    // every change and is finished on release.
    ui.radiusSlider->onRelease = [](GUI_Slider*, float) { runEffectCommand("Radius"); };
    ui.angleSlider->onRelease = [](GUI_Slider*, float) { runEffectCommand("Angle"); };
    ui.rotateSlider->onChange = [](GUI_Slider*, float v) { previewRotation(v); };
    ui.rotateSlider->onRelease = [](GUI_Slider*, float) { finishRotation(); };

    // The flag must match the height given next, since each toggle flips it before picking the new
    // height.
    ui.effectPanelExpanded = !low;
    setPanelHeight(low ? kCollapsedHeight : kExpandedHeight);
}

void toggleEffectPanel() {
    const int d = kTravel * GUI_scale;
    // The flag is flipped first so that `setPanelHeight` and both moves below follow the new
    // state.
    ui.effectPanelExpanded = !ui.effectPanelExpanded;
    const bool expand = ui.effectPanelExpanded;
    setPanelHeight(expand ? kExpandedHeight : kCollapsedHeight);
    if (GUI_windowHeight < 768) {
        // A low window has no room below: the panel opens upwards over the panel above.
        ui.effectPanel->move_by(0, expand ? -d : d);
    } else {
        // The label below moves by the same distance the panel grew, and the layer list is
        // refitted to the space that is left.
        ui.layersLabel->move_by(0, expand ? d : -d);
        fitLayerList();
    }
    ui.effectPanel->update_layout();
}
