// Tooltips: a short hint that appears under the pointer once it has rested for 600 ms on a view
// that has one (or on a child of such a view), e.g. "Undo (Ctrl+Z)".
//
// The hint goes away when the pointer leaves that view or the window, and on any press, wheel
// turn or key; after a press it comes back only once the pointer has moved to another view. It is
// drawn over everything else and kept inside the window: below and to the right of the pointer,
// or above it and to the left near the window's edges.
//
// The toolkit feeds every dispatched event to GUI_TooltipEvent and draws with GUI_DrawTooltip
// after the view tree in each frame; while a hint is waiting for its delay it asks the loop for a
// frame at the moment it is due (FrameRequests.h). Times come from GUI_Now, so tests can drive a
// made-up clock. Main thread only.
#pragma once

#include <SDL.h>

#include <string>

class GUI_View;

// Milliseconds the pointer rests before the hint shows.
constexpr Uint32 GUI_TooltipDelayMs = 600;

// The text shown for a hint and its keyboard shortcut: "Undo (Ctrl+Z)", or the text alone when
// the shortcut is empty.
std::string GUI_TooltipText(const std::string& text, const std::string& shortcut);
// Gives the view a hint (UTF-8, already translated); an empty text removes it.
void GUI_SetTooltip(GUI_View* view, const std::string& text, const std::string& shortcut = "");

// Follows the pointer (motion, presses, leaving the window). Passive: never consumes the event.
void GUI_TooltipEvent(const SDL_Event* e);
// Draws the hint when it is due, over the whole window.
void GUI_DrawTooltip();

// What is on screen: whether a hint is shown, its text and its rectangle in drawable pixels.
bool GUI_TooltipShown();
std::string GUI_TooltipShownText();
SDL_Rect GUI_TooltipRect();
// Forgets the pointer and the hint (tests; the texture is released too).
void GUI_ResetTooltip();
