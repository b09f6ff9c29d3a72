/*
 * Holds the main loop's frame requests in file-local state: a pending-redraw flag, the earliest
 * timed wake and the latest animation deadline. GUI_BeginFrameRequests drops what the starting
 * frame fulfils. GUI_IdleTimeout turns what remains, together with posted events and heartbeats,
 * into a sleep length. GUI_WaitForWork then sleeps on SDL's queue in slices of at most one second.
 */
#include "gui/FrameRequests.h"

#include <algorithm>
#include <cstdint>

#include "gui/Globals.h"

namespace {

std::function<Uint32()> clockSource;

bool redrawRequested = false;
bool wakeSet = false;
Uint32 wakeAt = 0;  // ticks
bool animating = false;
Uint32 animateUntil = 0;  // ticks

// Ticks wrap after 49 days; compare them by their signed difference.
int32_t ticksUntil(Uint32 deadline, Uint32 now) {
    // A deadline of 0x100 at now 0xFFFFFF00 gives 0x200, which reads as +512 ms rather than as a
    // time long past.
    return static_cast<int32_t>(deadline - now);
}

// Even with nothing requested the wait wakes now and then to look again; waking costs a few
// microseconds and draws nothing.
constexpr int kLongestWaitMs = 1000;

}  // namespace

Uint32 GUI_Now() {
    return clockSource ? clockSource() : SDL_GetTicks();
}

void GUI_SetClock(std::function<Uint32()> clock) {
    clockSource = std::move(clock);
}

void GUI_RequestRedraw() {
    redrawRequested = true;
}

void GUI_RequestRedrawAt(Uint32 ticks) {
    // Only the earliest pending wake is kept, so a later time never replaces it.
    if (!wakeSet || ticksUntil(ticks, wakeAt) < 0)
        wakeAt = ticks;
    wakeSet = true;
}

void GUI_RequestAnimation(Uint32 durationMs) {
    const Uint32 until = GUI_Now() + durationMs;
    // The later deadline wins, so a shorter request cannot end a running animation early.
    if (!animating || ticksUntil(until, animateUntil) > 0)
        animateUntil = until;
    animating = true;
    redrawRequested = true;
}

void GUI_BeginFrameRequests(Uint32 now) {
    redrawRequested = false;
    if (wakeSet && ticksUntil(wakeAt, now) <= 0)
        wakeSet = false;
    if (animating && ticksUntil(animateUntil, now) <= 0)
        animating = false;
}

int GUI_IdleTimeout(Uint32 now, bool pumpsHeartbeats) {
    if (redrawRequested || !GUI_postedEvents.empty())
        return 0;
    if (pumpsHeartbeats && !GUI_heartbeats.empty())
        return 0;
    if (animating && ticksUntil(animateUntil, now) > 0)
        return 0;
    if (!wakeSet)
        return -1;
    return std::max(0, static_cast<int>(ticksUntil(wakeAt, now)));
}

void GUI_WaitForWork(bool pumpsHeartbeats) {
    for (;;) {
        const int timeout = GUI_IdleTimeout(GUI_Now(), pumpsHeartbeats);
        if (timeout == 0)
            return;
        const int wait = timeout < 0 ? kLongestWaitMs : std::min(timeout, kLongestWaitMs);
        if (SDL_WaitEventTimeout(nullptr, wait))
            return;
    }
}

void GUI_ResetFrameRequests() {
    redrawRequested = false;
    wakeSet = false;
    animating = false;
}
