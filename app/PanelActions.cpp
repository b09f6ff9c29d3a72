// Section index:
//   reading the panels
//   Font panel actions
//   effect panel actions
//   Shape panel actions
//   drop-downs
//   filling the panels from a layer
#include "app/LayerSection.h"
#include "design/layers/LayerKind.h"
#include "app/PanelActions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/MainWindow.h"
#include "app/Settings.h"
#include "design/Border.h"
#include "design/Document.h"
#include "design/ShapeLayer.h"
#include "design/TextEffect.h"
#include "design/commands/ColorCommand.h"
#include "design/commands/CreateBorderCommand.h"
#include "design/commands/CreateShapeCommand.h"
#include "design/commands/EditShapeCommand.h"
#include "design/commands/HorizontalFlipCommand.h"
#include "design/commands/PESEffectCommand.h"
#include "design/commands/TextEffectCommand.h"
#include "design/commands/TranslateCommand.h"
#include "design/commands/VertitalFlipCommand.h"
#include "formats/ThreadPalette.h"
#include "gui/Button.h"
#include "gui/DropDown.h"
#include "gui/IconButton.h"
#include "gui/List.h"
#include "gui/ListCell.h"
#include "base/Localization.h"
#include "base/Log.h"
#include "gui/Slider.h"
#include "gui/TextField.h"

namespace {

// Both spacings, letters and words, are held within −50..50 by changeSpacing, so a step past
// either end changes nothing (50 + 1 stays 50).
constexpr int kSpacingLimit = 50;

// ---- reading the panels ----

int selectedIndex() {
    // −1 when no document is open; callers pass it on to validIndex or test selectedLayer first,
    // so no layer is touched then.
    return theDocument ? theDocument->selectedIndex() : -1;
}

PESData* selectedLayer() {
    return theDocument ? theDocument->selectedLayer() : nullptr;
}

// A drop-down with nothing chosen (−1) reads as font 0, and the clamp keeps any result a valid
// index into ui.sizeDropdowns.
int selectedFont() {
    return std::clamp(ui.fontDropdown->selectedIndex, 0, kFontCount - 1);
}

// No colour chosen (−1) counts as colour 0.
int selectedColor() {
    return std::max(0, ui.colorDropdown->selectedIndex);
}

float boxValue(GUI_EditText* box) {
    return shapes::parseShapeNumber(box->get_text());
}

// Reads the Shape panel's drop-down and its four number boxes; a shape index of −1 becomes 0. The
// effect fields are left as shapeProperties sets them, and callers that need the sliders' values
// write them in afterwards.
LayerProperties shapePropertiesFromPanels() {
    LayerProperties p = shapes::shapeProperties(
        std::max(0, ui.shapeDropdown->selectedIndex), boxValue(ui.widthBox), boxValue(ui.heightBox),
        boxValue(ui.lineWidthBox), boxValue(ui.densityBox), selectedColor());
    return p;
}

// Every panel command goes through execute and is then followed by refreshControls, so the buttons
// and boxes show the state after the change.
void run(std::shared_ptr<Command> command) {
    execute(*theDocument, std::move(command));
    refreshControls();
}

// Does nothing unless the selected layer's kind takes text, so shapes and stitched designs are
// never rebuilt as text.
void runTextEffect(const std::string& name) {
    PESData* layer = selectedLayer();
    if (!layer || !layerKindOf(*layer).takesText())
        return;
    const LayerProperties p = textPropertiesFromPanels(layer->properties);
    // The layer keeps its spacing: only the spacing buttons change it.
    run(std::make_shared<TextEffectCommand>(*theDocument, selectedIndex(), name, p,
                                            layer->properties.extraLetterSpace,
                                            layer->properties.extraSpace));
}

// dx receives the layer and half the hoop's width, hoopWidth * 5; a hoopWidth of 100 gives 500,
// the left edge the tests expect at −500. The move is horizontal only.
void align(const char* name, int32_t (*dx)(const PESData&, int32_t halfHoop)) {
    PESData* layer = selectedLayer();
    if (!layer)
        return;
    auto command = std::make_shared<TranslateCommand>(*theDocument, selectedIndex(),
                                                      dx(*layer, settings.hoopWidth * 5), 0);
    // The name set here is the one the history reports as the undo name, for example "Align Left".
    command->name = name;
    run(command);
}

}  // namespace

// Starts from base so the fields the panels do not show, such as the two spacings, keep the
// layer's values. Each font has a size drop-down of its own, so the size is read from the one that
// belongs to the chosen font.
LayerProperties textPropertiesFromPanels(const LayerProperties& base) {
    LayerProperties p = base;
    p.text = ui.typingBox->get_text();
    p.fontIndex = selectedFont();
    p.fontSizeIndex = std::max(0, ui.sizeDropdowns[p.fontIndex]->selectedIndex);
    p.colorIndex = selectedColor();
    p.baselineIndex = std::max(0, ui.baseLineDropdown->selectedIndex);
    p.radiusValue = ui.radiusSlider->get_value();
    p.angleValue = ui.angleSlider->get_value();
    p.rotateValue = ui.rotateSlider->get_value();
    return p;
}

// Always one decimal: 5 gives "5.0" and 7.5 gives "7.5", the form the width, height and stroke
// boxes are compared against.
std::string oneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return text;
}

// ---- Font panel actions ----

void onTypingChanged(GUI_EditText* box) {
    // The row in the layer list takes the new text at once, before the layer is rebuilt under the
    // name "Typing".
    const int i = selectedIndex();
    if (!theDocument || !theDocument->validIndex(i))
        return;
    if (GUI_ListCell* cell = ui.layerList->getCell(i))
        cell->set_text(box->get_text());
    runTextEffect("Typing");
}

void onFontSelect(int fontIndex) {
    // Shows only the chosen font's size list, and only while the Font panel is active; in every
    // other case all of them are hidden.
    for (int f = 0; f < kFontCount; ++f) {
        if (f == fontIndex && ui.fontPanelActive)
            ui.sizeDropdowns[f]->show();
        else
            ui.sizeDropdowns[f]->hide();
    }
}

// Runs even when the size picked is the one already selected, so that choice still leaves a "Set
// Font" entry.
void onSetFont() {
    runTextEffect("Set Font");
}

// Changes the layer's swatch directly, without running a command, so nothing is added to the
// history here; onColorSelected is the call that makes the "Color" command.
void onColorSelect(int colorIndex) {
    const int i = selectedIndex();
    if (theDocument && theDocument->validIndex(i))
        theDocument->setSwatchFromColor(i, colorIndex);
}

void onColorSelected(int colorIndex) {
    const int i = selectedIndex();
    if (!theDocument || !theDocument->validIndex(i))
        return;
    run(std::make_shared<ColorCommand>(*theDocument, i, colorIndex));
    GUI_LogNotice("") << "ddColor->__selected__\n";
}

void changeSpacing(int letterStep, int wordStep) {
    PESData* layer = selectedLayer();
    if (!layer || !layerKindOf(*layer).takesText())
        return;
    // For example, 50 + 1 is clamped back to 50 and −50 − 1 back to −50.
    const int32_t letters =
        std::clamp(layer->properties.extraLetterSpace + letterStep, -kSpacingLimit, kSpacingLimit);
    const int32_t words =
        std::clamp(layer->properties.extraSpace + wordStep, -kSpacingLimit, kSpacingLimit);
    const LayerProperties p = textPropertiesFromPanels(layer->properties);
    // Applied at once and not kept in the history: the buttons are pressed many times in a row.
    TextEffectCommand command(*theDocument, selectedIndex(), "", p, letters, words);
    // redo is called without execute, so the history gains no entry. The document is then marked
    // with statusDirty directly, because run is not used.
    command.redo();
    theDocument->statusDirty = true;
    refreshControls();
}

void alignLeft() {
    // −half − minX puts the left edge on −half: with half 500 and minX −200 the layer moves by
    // −300.
    align("Align Left", [](const PESData& l, int32_t half) { return -half - l.minX; });
}

void alignCenter() {
    // Moves the centre onto 0; a centre at 150 moves by −150.
    align("Align Center", [](const PESData& l, int32_t) { return -l.centerX; });
}

void alignRight() {
    // Puts the right edge on +half: hoopWidth 130 gives half 650, so maxX ends at 650.
    align("Align Right", [](const PESData& l, int32_t half) { return half - l.maxX; });
}

void onVerticalFlip() {
    if (!selectedLayer())
        return;
    auto command = std::make_shared<VertitalFlipCommand>(*theDocument, selectedIndex());
    command->name = "Vertical Flip";
    run(command);
}

void onHorizontalFlip() {
    if (!selectedLayer())
        return;
    auto command = std::make_shared<HorizontalFlipCommand>(*theDocument, selectedIndex());
    // The name is kept exactly as the menu shows it, and the tests expect the same string.
    command->name = "Horizintal Flip";
    run(command);
}

void onCreateBorder() {
    PESData* layer = selectedLayer();
    if (!layer)
        return;
    PESData borderLayer;
    // If no border can be built for this layer, nothing runs and the history stays as it was.
    if (!border::buildBorderLayer(*layer, selectedColor(), borderLayer))
        return;
    run(std::make_shared<CreateBorderCommand>(*theDocument, borderLayer));
}

// ---- effect panel actions ----

void onBaseLineSelect(int baselineIndex) {
    // Baseline 0 needs no radius or angle, so both sliders are hidden; every other baseline shows
    // them.
    if (baselineIndex == 0) {
        ui.radiusSlider->hide();
        ui.angleSlider->hide();
    } else {
        ui.radiusSlider->show();
        ui.angleSlider->show();
    }
}

void runEffectCommand(const std::string& name) {
    PESData* layer = selectedLayer();
    if (!layer)
        return;
    const int i = selectedIndex();
    // Text layers are rebuilt from the Font panel's values, shapes from the Shape panel's values
    // plus the effect sliders, and any other layer through PESEffectCommand with only the effect
    // values.
    switch (layer->properties.type) {
        case kLayerText:
            runTextEffect(name);
            break;
        case kLayerShape: {
            LayerProperties p = shapePropertiesFromPanels();
            p.baselineIndex = std::max(0, ui.baseLineDropdown->selectedIndex);
            p.radiusValue = ui.radiusSlider->get_value();
            p.angleValue = ui.angleSlider->get_value();
            p.rotateValue = ui.rotateSlider->get_value();
            run(std::make_shared<EditShapeCommand>(*theDocument, i, p));
            break;
        }
        default:
            run(std::make_shared<PESEffectCommand>(
                *theDocument, i, std::max(0, ui.baseLineDropdown->selectedIndex),
                ui.radiusSlider->get_value(), ui.angleSlider->get_value(),
                ui.rotateSlider->get_value()));
            break;
    }
}

// Only sets the angle used for drawing during a drag; no command runs, so dragging leaves the
// history unchanged until finishRotation.
void previewRotation(float sliderValue) {
    if (PESData* layer = selectedLayer())
        layer->previewAngle =
            effects::rotationPreviewAngle(sliderValue, layer->properties.rotateValue);
}

void finishRotation() {
    PESData* layer = selectedLayer();
    if (!layer)
        return;
    // The preview is cleared first, so the layer is drawn with only the rotation the single
    // "Rotate" command commits.
    layer->previewAngle = 0.0f;
    runEffectCommand("Rotate");
}

// Rewrites the first three entries in the current language, then the rows of an open popup, then
// the shown text, so that each place stays in step with the others.
void translateBaseLineEntries() {
    const char* keys[3] = {"Base Line: Normal", "Base Line: Circle", "Base Line: Circle-Bottom"};
    GUI_Dropdown* d = ui.baseLineDropdown;
    for (int j = 0; j < 3 && j < int(d->items.size()); ++j)
        d->items[j] = localizedString(keys[j]);
    if (d->popup) {
        for (int j = 0; j < 3 && j < d->popup->getCount(); ++j)
            d->popup->getCell(j)->set_text(d->items[j]);
    }
    if (d->selectedIndex >= 0)
        d->set_text(d->items[d->selectedIndex]);
}

// ---- Shape panel actions ----

void onShapeSizeSlider(GUI_EditText* box, float value) {
    // Slider positions 0..1 map to 1..20: 0 gives "1.0", 1 gives "20.0", and (8 − 1)/19 gives
    // "8.0".
    box->set_text(oneDecimal(std::clamp(value, 0.0f, 1.0f) * 19.0f + 1.0f));
}

void stepShapeBox(GUI_EditText* box, int step) {
    // Tenths are counted as whole numbers, so repeated steps do not drift.
    const int tenths = std::clamp(int(std::lround(boxValue(box) * 10.0f)) + step, 1, 10);
    box->set_text(oneDecimal(float(tenths) / 10.0f));
    onStrokeBoxChanged();
}

void onStrokeBoxChanged() {
    const float line = boxValue(ui.lineWidthBox), density = boxValue(ui.densityBox);
    auto enable = [](GUI_ButtonFontAwesome* b, bool on) { on ? b->enable() : b->disable(); };
    // The 1e-4 margins absorb float error in a parsed "0.2" or "0.9", so a minus button stays
    // enabled down to a value that can still be lowered, and a plus button up to one that can
    // still be raised.
    enable(ui.lineWidthMinusButton, line >= 0.2f - 1e-4f);
    enable(ui.lineWidthPlusButton, line <= 0.9f + 1e-4f);
    enable(ui.densityMinusButton, density >= 0.19f);
    enable(ui.densityPlusButton, density < 1.0f - 1e-4f);
}

void onCreateShape() {
    if (!theDocument)
        return;
    // A new layer is built from the panels alone, with no layer needing to be selected.
    const PESData shape = shapes::buildShapeLayer(shapePropertiesFromPanels());
    run(std::make_shared<CreateShapeCommand>(*theDocument, shape));
}

void onReplaceShape() {
    PESData* layer = selectedLayer();
    if (!layer || !layerKindOf(*layer).takesShape())
        return;
    LayerProperties p = shapePropertiesFromPanels();
    // Keeps the layer's own baseline, radius, angle and rotation, so replacing the shape does not
    // take on whatever the effect sliders show.
    p.baselineIndex = layer->properties.baselineIndex;
    p.radiusValue = layer->properties.radiusValue;
    p.angleValue = layer->properties.angleValue;
    p.rotateValue = layer->properties.rotateValue;
    run(std::make_shared<EditShapeCommand>(*theDocument, selectedIndex(), p));
}

// ---- drop-downs ----

void closeOpenDropdownLists(GUI_Dropdown* except) {
    // Every size drop-down is included; null entries and the drop-down being opened are skipped.
    std::vector<GUI_Dropdown*> all = {ui.fontDropdown, ui.colorDropdown, ui.baseLineDropdown,
                                      ui.shapeDropdown};
    for (GUI_Dropdown* d : ui.sizeDropdowns)
        all.push_back(d);
    for (GUI_Dropdown* d : all) {
        if (d && d != except && d->open)
            d->close_popup();
    }
}

void onDropdownOpen(GUI_Dropdown* opened) {
    // Opening one list closes any other, so at most one popup is open at a time.
    closeOpenDropdownLists(opened);
}

// ---- filling the panels from a layer ----

void resetPanelsForNewDesign() {
    // The defaults for an empty design: font 0 with only its size list shown, colour 10, and 5.0 ×
    // 5.0 with the sliders at the matching (5 − 1)/19.
    ui.typingBox->set_text(localizedString("Text"));
    ui.fontDropdown->select(0, false);
    ui.sizeDropdowns[0]->select(0, false);
    for (GUI_Dropdown* d : ui.sizeDropdowns)
        d->hide();
    ui.sizeDropdowns[0]->show();
    ui.colorDropdown->select(10, false);
    ui.baseLineDropdown->select(0, true);
    ui.shapeDropdown->select(0, false);
    ui.widthBox->set_text("5.0");
    ui.heightBox->set_text("5.0");
    ui.widthSlider->set_value((5.0f - 1.0f) / 19.0f, true);
    ui.heightSlider->set_value((5.0f - 1.0f) / 19.0f, true);
    ui.lineWidthBox->set_text("0.2");
    ui.densityBox->set_text("0.4");
    // Sets the stroke buttons' enabled state for the defaults 0.2 and 0.4.
    onStrokeBoxChanged();
}

void fillPanelsFromLayer(const LayerProperties& p) {
    auto setSliders = [&p] {
        // Stored values outside 0..1 are clamped before they reach the sliders.
        ui.radiusSlider->set_value(std::clamp(p.radiusValue, 0.0f, 1.0f), false);
        ui.angleSlider->set_value(std::clamp(p.angleValue, 0.0f, 1.0f), false);
        ui.rotateSlider->set_value(std::clamp(p.rotateValue, 0.0f, 1.0f), false);
        ui.baseLineDropdown->select(p.baselineIndex, true);
    };
    // A disabled drop-down takes the selection all the same.
    auto selectColor = [&p] {
        const bool wasDisabled = !ui.colorDropdown->is_enabled();
        ui.colorDropdown->enable();
        ui.colorDropdown->select(p.colorIndex, true);
        if (wasDisabled)
            ui.colorDropdown->disable();
    };
    switch (p.type) {
        case kLayerText: {
            // The caret stays where the user is typing when the text is the same.
            if (ui.typingBox->get_text() != p.text)
                ui.typingBox->set_text(p.text);
            // Clamped so that a stored font index outside the range still names an existing size
            // drop-down.
            const int font = std::clamp(p.fontIndex, 0, kFontCount - 1);
            ui.fontDropdown->select(font, true);
            ui.sizeDropdowns[font]->select(p.fontSizeIndex, true);
            // Enabled here because a shape shown on the Font panel leaves its size list disabled.
            ui.sizeDropdowns[font]->enable();
            ui.colorDropdown->select(p.colorIndex, true);
            setSliders();
            break;
        }
        case kLayerShape:
            setSliders();
            selectColor();
            ui.shapeDropdown->select(p.shapeIndex, false);
            ui.widthBox->set_text(oneDecimal(p.width));
            ui.heightBox->set_text(oneDecimal(p.height));
            // The inverse of onShapeSizeSlider: a width of 7.5 puts the slider at 6.5/19.
            ui.widthSlider->set_value((p.width - 1.0f) / 19.0f, true);
            ui.heightSlider->set_value((p.height - 1.0f) / 19.0f, true);
            ui.lineWidthBox->set_text(oneDecimal(p.lineWidth));
            ui.densityBox->set_text(oneDecimal(p.density));
            onStrokeBoxChanged();
            ui.replaceButton->enable();
            break;
        default:
            setSliders();
            selectColor();
            // Only a shape can be replaced, so other layers disable the button.
            ui.replaceButton->disable();
            break;
    }
}
