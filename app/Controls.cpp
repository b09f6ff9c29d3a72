/*
 * Works out which editing controls should be usable for the current document and selection, then
 * applies that to the widgets. computeControlStates depends only on its arguments (the document,
 * the selected index, the hoop width in mm and whether the font panel is open) and returns a
 * ControlStates of flags. currentControlStates feeds it the live document and settings, and
 * refreshControls turns each flag into an enable, disable, show or hide on the matching widget.
 * Callers such as the canvas's deselect run refreshControls after the selection changes.
 */
#include "app/LayerSection.h"
#include "design/layers/LayerKind.h"
#include "app/Controls.h"

#include "app/AppState.h"
#include "app/MainWindow.h"
#include "app/Settings.h"
#include "design/Document.h"
#include "gui/Button.h"
#include "gui/DropDown.h"
#include "gui/IconButton.h"
#include "gui/Slider.h"
#include "gui/TextField.h"

// A selection counts only when the index lies in 0..L-1, so -1 or a stale index leaves every layer
// flag false. Spacing buttons switch off at the ±50 bounds: with extraLetterSpace at 50,
// letterPlus is false and letterMinus stays true. A layer that is not text gets the colour
// dropdown only when numColorChange is 0.
ControlStates computeControlStates(const Document& document, int selected, int hoopWidthMm,
                                   bool fontPanelActive) {
    ControlStates c;
    const int L = document.layerCount();
    const bool has = L > 0 && selected >= 0 && selected < L;
    const PESData* layer = has ? &document.layers[selected] : nullptr;
    const bool text = layer && layerKindOf(*layer).takesText();

    if (layer && text) {
        c.typingBox = c.fontDropdown = c.colorDropdown = c.baseLineDropdown = true;
        c.borderButton = true;
        const int32_t letters = layer->properties.extraLetterSpace;
        const int32_t words = layer->properties.extraSpace;
        c.letterMinus = letters > -50;
        c.letterPlus = letters < 50;
        c.wordMinus = words > -50;
        c.wordPlus = words < 50;
    } else if (layer) {
        c.colorDropdown = layer->numColorChange == 0;
        c.baseLineDropdown = true;
    }
    c.effectSliders = has;
    c.sizeDropdown = has && fontPanelActive && text;

    // The order buttons need at least two layers; with L = 3, index 0 cannot go backward, and
    // index 2 can neither go forward nor merge down.
    if (has && L >= 2) {
        c.deleteLayer = true;
        c.sendBackward = selected != 0;
        c.bringForward = selected != L - 1;
        c.mergeDown = selected + 1 < L;
    }

    if (layer) {
        c.duplicate = c.flips = true;
        // Half the hoop width in 0.1 mm: a 100 mm hoop gives 500, so Align Left is off once minX
        // is already -500.
        const int32_t edge = 5 * hoopWidthMm;
        c.alignLeft = layer->minX != -edge;
        c.alignRight = layer->maxX != edge;
        c.alignCenter = layer->centerX != 0;
    }

    // At maxLayers layers, every control that would add a layer is switched off, even for a
    // selected layer.
    const bool room = L < maxLayers;
    c.duplicate = c.duplicate && room;
    c.addText = room;
    c.galleryButton = c.emoticonButton = room;
    // A full design cannot take a border either.
    c.borderButton = c.borderButton && room;
    return c;
}

ControlStates currentControlStates() {
    if (!theDocument)
        return ControlStates{};
    return computeControlStates(*theDocument, theDocument->selectedIndex(), settings.hoopWidth,
                                ui.fontPanelActive);
}

namespace {

// Both helpers ignore a null view, so a widget that was never built is skipped instead of
// dereferenced.
void setEnabled(GUI_View* v, bool on) {
    if (!v)
        return;
    if (on)
        v->enable();
    else
        v->disable();
}

void setShown(GUI_View* v, bool on) {
    if (!v)
        return;
    if (on)
        v->show();
    else
        v->hide();
}

}  // namespace

// Does nothing until a document exists and the root view is built.
void refreshControls() {
    if (!theDocument || !ui.root)
        return;
    const ControlStates c = currentControlStates();
    // With no font chosen (-1), the first font's size dropdown is used so that the index into
    // sizeDropdowns stays valid.
    const int font = ui.fontDropdown->selectedIndex >= 0 ? ui.fontDropdown->selectedIndex : 0;

    setEnabled(ui.typingBox, c.typingBox);
    setEnabled(ui.fontDropdown, c.fontDropdown);
    setEnabled(ui.sizeDropdowns[font], c.sizeDropdown);
    setEnabled(ui.colorDropdown, c.colorDropdown);
    setEnabled(ui.baseLineDropdown, c.baseLineDropdown);
    // When the flag is on, only the rotate slider is shown here; radius and angle are hidden when
    // it is off but left as they are when it is on.
    if (c.effectSliders) {
        ui.rotateSlider->show();
    } else {
        ui.radiusSlider->hide();
        ui.angleSlider->hide();
        ui.rotateSlider->hide();
    }
    setEnabled(ui.borderButton, c.borderButton);
    setEnabled(ui.letterMinusButton, c.letterMinus);
    setEnabled(ui.letterPlusButton, c.letterPlus);
    setEnabled(ui.wordMinusButton, c.wordMinus);
    setEnabled(ui.wordPlusButton, c.wordPlus);

    setEnabled(ui.layerButtons[kSendBackwardButton], c.sendBackward);
    setEnabled(ui.layerButtons[kBringForwardButton], c.bringForward);
    setEnabled(ui.layerButtons[kMergeDownButton], c.mergeDown);
    setEnabled(ui.layerButtons[kDeleteButton], c.deleteLayer);
    setEnabled(ui.layerButtons[kDuplicateButton], c.duplicate);
    setEnabled(ui.layerButtons[kAddTextButton], c.addText);
    setEnabled(ui.verticalFlipButton, c.flips);
    setEnabled(ui.horizontalFlipButton, c.flips);
    setEnabled(ui.alignLeftButton, c.alignLeft);
    setEnabled(ui.alignCenterButton, c.alignCenter);
    setEnabled(ui.alignRightButton, c.alignRight);
    setEnabled(ui.emoticonButton, c.emoticonButton);
    // The gallery button keeps the look an open overlay gives it.
    if (!ui.galleryButton->pressed && ui.mainMenu == nullptr)
        setEnabled(ui.galleryButton, c.galleryButton);

    const PESData* layer = theDocument->selectedLayer();
    // Replace is enabled only for a selected layer whose kind takes a shape, whatever the
    // ControlStates flags say.
    setEnabled(ui.replaceButton, layer && layerKindOf(*layer).takesShape());
    setShown(ui.sizeDropdowns[font], ui.fontPanelActive);
}
