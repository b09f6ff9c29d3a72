/*
 * Three desktop helpers: the path of "mes-file-dialog" in the running program's folder, whether
 * SDL's video driver is x11 or wayland, and the editor window's X11 id as hex text.
 */
#include "app/DesktopHelper.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

#include "base/FileUtils.h"
#include "gui/Globals.h"

std::string desktopHelperPath() {
    return jsFilePath::getCurrentExeDir() + "mes-file-dialog";
}

bool onRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // With no video driver, or any other driver such as dummy, this is not a real display.
    if (driver == nullptr)
        return false;
    const std::string name = driver;
    return name == "x11" || name == "wayland";
}

std::string editorWindowId() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (GUI_window != nullptr && SDL_GetWindowWMInfo(GUI_window, &info) &&
        info.subsystem == SDL_SYSWM_X11) {
        char text[32];
        // For example, window id 4194311 becomes "0x400007"; a non-X11 build or window gives "".
        std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(info.info.x11.window));
        return text;
    }
#endif
    return "";
}
