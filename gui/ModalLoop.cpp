#include "gui/ModalLoop.h"

#include <SDL.h>

#include "gui/FrameRequests.h"
#include "gui/Globals.h"
#include "gui/Toolkit.h"
#include "gui/View.h"

namespace {

int modalLoopDepth = 0;

bool isKeyboardEvent(Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT ||
           type == SDL_TEXTEDITING;
}

// The hook of a modal loop: what reaches the dialog, and what nobody gets.
bool routeModalEvent(GUI_View* dialog, SDL_Event* e) {
    if (e->type == SDL_QUIT)
        return true;  // GUI_RunFrame has noted it; the loop ends and queues it again
    if (isKeyboardEvent(e->type)) {
        dialog->handle_event(e);
        return true;
    }
    int x = 0, y = 0;
    if (!GUI_EventPosition(e, &x, &y))
        return false;  // window and user events take the usual way
    // A press that began inside the dialog (one of its buttons holds the mouse) ends there too.
    if (GUI_mouseCapture && GUI_mouseCapture->is_descendant_of(dialog))
        return false;
    if (dialog->hit_test(x, y, true))
        dialog->handle_event(e);
    return true;
}

}  // namespace

int GUI_ModalDepth() {
    return modalLoopDepth;
}

bool GUI_RunModal(GUI_View* dialog, const std::function<bool()>& finished) {
    if (dialog == nullptr || GUI_renderer == nullptr)
        return false;
    auto savedHook = GUI_eventHook;
    GUI_View* savedModal = GUI_modalView;
    const bool savedOutsideClick = GUI_closeModalOnOutsideClick;
    const bool savedQuit = GUI_quitRequested;

    GUI_modalView = dialog;
    GUI_closeModalOnOutsideClick = false;
    GUI_eventHook = [dialog](SDL_Event* e) { return routeModalEvent(dialog, e); };
    GUI_quitRequested = false;
    ++modalLoopDepth;

    bool answered = false;
    for (;;) {
        if (finished()) {
            answered = true;
            break;
        }
        if (GUI_quitRequested)
            break;
        const Uint32 t0 = SDL_GetTicks();
        GUI_RunFrame();
        const int delay = GUI_FrameDelay(GUI_FrameDuration(t0, SDL_GetTicks()));
        if (delay > 0)
            SDL_Delay(Uint32(delay));
        if (!finished() && !GUI_quitRequested)
            GUI_WaitForWork(false);
    }

    --modalLoopDepth;
    GUI_eventHook = savedHook;
    if (GUI_modalView == dialog)
        GUI_modalView = savedModal;
    GUI_closeModalOnOutsideClick = savedOutsideClick;
    if (GUI_quitRequested) {
        SDL_Event quit;
        SDL_zero(quit);
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    GUI_quitRequested = savedQuit;
    // The main loop's next frame shows the window without the dialog.
    GUI_RequestRedraw();
    return answered;
}
