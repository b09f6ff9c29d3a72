// When the main loop draws: the frame requests of views and of the application.
//
// The loop draws a frame after every event it delivers, and otherwise sleeps until the next event
// or until someone has asked for a frame, so that an idle window costs nothing. Whatever changes
// the picture without an event asks for frames here:
//   - GUI_RequestRedraw: one more frame as soon as the pacing allows (a state change made outside
//     event handling, a title set during a draw pass);
//   - GUI_RequestRedrawAt: one frame at a given time (the caret's blink, a tooltip's delay);
//   - GUI_RequestAnimation: frames at the full rate until a deadline (an animation whose length
//     is known). An animation whose end is not known calls GUI_RequestRedraw in each of its draw
//     passes until it has arrived.
// Posted events and running heartbeats (downloads) keep the loop drawing on their own.
//
// Times are toolkit ticks in milliseconds (GUI_Now). Main thread only.
#pragma once

#include <SDL.h>

#include <functional>

// The toolkit's clock in milliseconds: SDL_GetTicks, unless a test has set its own clock.
Uint32 GUI_Now();
// Replaces the clock (tests); an empty function restores SDL_GetTicks.
void GUI_SetClock(std::function<Uint32()> clock);

void GUI_RequestRedraw();
void GUI_RequestRedrawAt(Uint32 ticks);
void GUI_RequestAnimation(Uint32 durationMs);

// ---- used by the main loop ----

// Marks the start of a frame at `now`: the requests it fulfils are dropped, so that those made
// while it runs ask for the next one.
void GUI_BeginFrameRequests(Uint32 now);
// How long the loop may sleep at `now` before it must draw without an event: 0 = draw the next
// frame at the normal pace, -1 = until an event arrives, otherwise milliseconds. Running
// heartbeats count only for a loop that pumps them (a modal loop does not).
int GUI_IdleTimeout(Uint32 now, bool pumpsHeartbeats = true);
// Sleeps until an SDL event is waiting or a requested frame is due (it returns at once when one
// is due already). The event stays in SDL's queue for the next frame.
void GUI_WaitForWork(bool pumpsHeartbeats = true);
// Drops every request (tests, and the start of GUI_Run).
void GUI_ResetFrameRequests();
