/*
 * Implements the layer edit actions and undo/redo for theDocument. Each action checks its can*
 * rule, builds a command for the selected layer, and runs it through execute followed by
 * refreshControls. Most rules come from currentControlStates; copy, paste and the layer limit are
 * checked on the document itself. Undo and redo go straight to the history and set statusDirty.
 */
#include "app/LayerSection.h"
#include "app/EditActions.h"

#include <memory>

#include "app/AppState.h"
#include "app/Controls.h"
#include "app/MainWindow.h"
#include "design/Document.h"
#include "design/commands/AddTextCommand.h"
#include "design/commands/BringForwardCommand.h"
#include "design/commands/CutCommand.h"
#include "design/commands/DeleteCommand.h"
#include "design/commands/DuplicateCommand.h"
#include "design/commands/MergeDownCommand.h"
#include "design/commands/PasteCommand.h"
#include "design/commands/SendBackwardCommand.h"
#include "base/Log.h"

namespace {

// The index of the selected layer; the actions run only when their rule holds, so it is valid.
int selected() {
    return theDocument->selectedIndex();
}

// execute's result is ignored; the controls are refreshed whether or not the command ran.
void run(std::shared_ptr<Command> command) {
    execute(*theDocument, std::move(command));
    refreshControls();
}

}  // namespace

bool hasRoomForLayer() {
    // No document counts as room; once layerCount reaches maxLayers, no layer may be added.
    return theDocument == nullptr || theDocument->layerCount() < maxLayers;
}
// Cutting takes the layer away as deleting does, so it follows the same rule.
bool canCut() {
    return currentControlStates().deleteLayer;
}
bool canCopy() {
    // Copy adds no layer, so it needs only a selected layer and no room.
    return theDocument && theDocument->selectedLayer();
}
bool canPaste() {
    // Paste adds a layer, so it needs a full clipboard and room under maxLayers.
    return theDocument && theDocument->clipboardFull && hasRoomForLayer();
}
bool canDuplicate() {
    return currentControlStates().duplicate;
}
bool canDelete() {
    return currentControlStates().deleteLayer;
}
bool canSendBackward() {
    return currentControlStates().sendBackward;
}
bool canBringForward() {
    return currentControlStates().bringForward;
}
bool canMergeDown() {
    return currentControlStates().mergeDown;
}
bool canAddText() {
    return currentControlStates().addText;
}

void undoEdit() {
    if (!theDocument || !theDocument->history.canUndo())
        return;
    theDocument->history.undo();
    // The history changed the design, so the status is flagged for recomputing.
    theDocument->statusDirty = true;
    refreshControls();
}

void redoEdit() {
    if (!theDocument || !theDocument->history.canRedo())
        return;
    theDocument->history.redo();
    theDocument->statusDirty = true;
    refreshControls();
}

void cutLayer() {
    if (canCut())
        run(std::make_shared<CutCommand>(*theDocument, selected()));
}

void copyLayer() {
    if (canCopy()) {
        // Copying goes straight to the clipboard and is not undoable; the refresh lets paste's
        // state follow.
        theDocument->copyToClipboard(selected());
        refreshControls();
    }
}

void pasteLayer() {
    if (canPaste())
        run(std::make_shared<PasteCommand>(*theDocument));
}

void duplicateLayer() {
    if (!canDuplicate())
        return;
    auto command = std::make_shared<DuplicateCommand>(*theDocument, selected());
    // Logs the command's address at notice level before it runs.
    GUI_LogNotice("DuplicateCommand") << command.get();
    run(command);
}

void deleteLayer() {
    if (canDelete())
        run(std::make_shared<DeleteCommand>(*theDocument, selected()));
}

void sendBackward() {
    if (canSendBackward())
        run(std::make_shared<SendBackwardCommand>(*theDocument, selected()));
}

void bringForward() {
    if (canBringForward())
        run(std::make_shared<BringForwardCommand>(*theDocument, selected()));
}

void mergeDown() {
    if (canMergeDown())
        run(std::make_shared<MergeDownCommand>(*theDocument, selected()));
}

void addText() {
    // selectedIndex here is the same value that selected() returns.
    if (canAddText())
        run(std::make_shared<AddTextCommand>(*theDocument, theDocument->selectedIndex()));
}
