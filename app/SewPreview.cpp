// Section index:
//   the running preview: playback, drawing, saved editor state
//   the bar
//   controls and keys
//   the canvas hook
#include "app/SewPreview.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Canvas.h"
#include "app/LayerSection.h"
#include "app/MainWindow.h"
#include "app/Settings.h"
#include "app/WidgetHelpers.h"
#include "base/Localization.h"
#include "design/Document.h"
#include "design/SewPlayback.h"
#include "formats/ThreadPalette.h"
#include "gui/Button.h"
#include "gui/FrameRequests.h"
#include "gui/Globals.h"
#include "gui/IconButton.h"
#include "gui/Label.h"
#include "gui/List.h"
#include "gui/Slider.h"
#include "render/SewPreviewDrawing.h"

// Seconds since SDL started, from SDL_GetTicks milliseconds. It is a std::function so that it can
// be replaced to drive playback time.
std::function<double()> sewPreviewClock = [] { return double(SDL_GetTicks()) / 1000.0; };
// How long each frame may spend drawing newly sewn records; it is passed to
// SewPreviewDrawing::advance.
double sewPreviewFrameBudgetMs = 10.0;

namespace {

constexpr int kBarHeight = 64;  // points
constexpr Uint16 kIconPreviousColour = 0xF048, kIconNextColour = 0xF051, kIconClose = 0xF00D;
// "One colour at a time" sews the thread in sewing in about this long, then stops at the change.
constexpr double kColourSeconds = 2.0;
const SDL_Color kBarColor = {0x54, 0x5A, 0x66, 235};

class SewBar;

// The running preview: what is played, its picture, where it is, and the editor as it was.
struct Preview {
    // Passed to SewPlayback::ofDocument; its stitchesPerMinute sets the base playback rate.
    SewingCheckOptions options;
    SewPlayback playback;
    std::unique_ptr<SewPreviewDrawing> drawing;
    double position = 0;  // records sewn, with the fraction of the next
    bool playing = false;
    SewSpeed speed = SewSpeed::Normal;
    // lastClock and clockStarted: the first tick after start or play only records the clock and
    // moves nothing, so time spent paused never jumps the position.
    double lastClock = 0;
    bool clockStarted = false;
    // Created by startSewPreview and closed by stopSewPreview.
    SewBar* bar = nullptr;
    // The editor as it was.
    CanvasState canvasBefore;
    float zoomSliderBefore = 0;
    int selectedBefore = -1;
};
// Non-null exactly while a preview runs; every entry point below checks it first.
std::unique_ptr<Preview> current;

// Floors with a small tolerance, so 4.9999999999 left by adding fractions counts as record 5.
// Negative positions give 0.
std::size_t whole(double position) {
    return std::size_t(std::max(0.0, std::floor(position + 1e-9)));
}

// Only the colour-at-a-time caption is localized; the multipliers are shown as they are.
std::string speedCaption(SewSpeed s) {
    switch (s) {
        case SewSpeed::Normal:
            return "1x";
        case SewSpeed::Ten:
            return "10x";
        case SewSpeed::Hundred:
            return "100x";
        case SewSpeed::ColourAtATime:
            return localizedString("One colour");
    }
    return "";
}

// ---- the bar ----

class SewBar : public GUI_View {
public:
    SewBar(GUI_View* parent, int y, int w);
    bool handle_event(SDL_Event* e) override;
    void refresh();  // the controls follow the preview

    GUI_Button* playButton = nullptr;
    GUI_Button* speedButton = nullptr;
    GUI_Slider* scrubber = nullptr;
    GUI_Label* progress = nullptr;
    GUI_Label* thread = nullptr;
    GUI_View* swatch = nullptr;
    // Set while refresh moves the slider, so that onChange ignores it; otherwise each refresh
    // would seek, and seeking pauses playback.
    bool settingSlider = false;
};

SewBar::SewBar(GUI_View* parent, int y, int w)
    : GUI_View(parent, "SewPreviewBar", 0, y, w, kBarHeight, kBarColor) {
    set_align_flags(ALIGN_ABSOLUTE);
    layoutMode = LAYOUT_FREE;
    borderWidth = 0;
    draggable = false;
    playButton = makeFilledButton(this, localizedString("Play"), 8, 6, 70, 26, GUI_Blue, GUI_White,
                                  14, 3, [] { playSewPreview(!sewPreviewPlaying()); });
    makeIconButton(this, kIconPreviousColour, 84, 6, 30, 26, rgb(0x242424),
                   [] { stepSewPreviewColour(-1); });
    makeIconButton(this, kIconNextColour, 118, 6, 30, 26, rgb(0x242424),
                   [] { stepSewPreviewColour(1); });
    const int right = w;
    speedButton = makeFilledButton(this, speedCaption(SewSpeed::Normal), right - 150, 6, 100, 26,
                                   GUI_White, GUI_Black, 14, 3, [] {
                                       // Steps to the next of the four speeds and wraps from the
                                       // last back to the first.
                                       const int next = (int(sewPreviewSpeed()) + 1) % 4;
                                       setSewPreviewSpeed(SewSpeed(next));
                                   });
    makeIconButton(this, kIconClose, right - 40, 6, 30, 26, rgb(0x242424),
                   [] { stopSewPreview(); });
    // Fills the space between x = 160 and the speed button, less an 8-point gap, with at least 40.
    // For a bar 800 wide: 800 - 150 - 8 - 160 = 482.
    const int sliderW = std::max(40, right - 150 - 8 - 160);
    scrubber = new GUI_Slider(this, 160, 6, sliderW, 26, 0.0f, 9);
    scrubber->set_align_flags(ALIGN_ABSOLUTE);
    scrubber->fillMode = GUI_Slider::FILL_LEFT;
    // Maps the slider fraction to a record; 0.5 of 1000 records seeks to 500. Seeking also pauses
    // playback.
    scrubber->onChange = [this](GUI_Slider*, float v) {
        if (settingSlider || !current)
            return;
        seekSewPreview(
            std::size_t(std::lround(double(v) * double(current->playback.recordCount()))));
    };
    // Release seeks as well, so the final drag position is applied.
    scrubber->onRelease = scrubber->onChange;
    swatch = new GUI_View(this, "SewThreadSwatch", 8, 40, 14, 14, GUI_White);
    swatch->set_align_flags(ALIGN_ABSOLUTE);
    swatch->borderWidth = 1;
    swatch->draggable = false;
    thread = makeLabel(this, " ", 28, 38, GUI_White);
    progress = makeLabel(this, " ", 0, 38, GUI_White);
    update_layout();
}

bool SewBar::handle_event(SDL_Event* e) {
    // The bar was placed using the window height at start, so a new size ends the preview.
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        stopSewPreview();
        return false;  // the rest of the window follows the new size
    }
    if (e->type == SDL_KEYDOWN) {
        const bool shift = (e->key.keysym.mod & KMOD_SHIFT) != 0;
        // Shift with an arrow jumps by whole threads; without Shift it moves one record. Home and
        // End go to either end.
        switch (e->key.keysym.sym) {
            case SDLK_ESCAPE:
                stopSewPreview();
                return true;
            case SDLK_SPACE:
                playSewPreview(!sewPreviewPlaying());
                return true;
            case SDLK_LEFT:
                shift ? stepSewPreviewColour(-1) : stepSewPreview(-1);
                return true;
            case SDLK_RIGHT:
                shift ? stepSewPreviewColour(1) : stepSewPreview(1);
                return true;
            case SDLK_HOME:
                seekSewPreview(0);
                return true;
            case SDLK_END:
                seekSewPreview(current ? current->playback.recordCount() : 0);
                return true;
            default:
                return true;  // no other key reaches the editor while the preview runs
        }
    }
    // Typed text is swallowed along with the keys, so it never reaches editor fields behind the
    // preview.
    if (e->type == SDL_TEXTINPUT)
        return true;
    return GUI_View::handle_event(e);
}

void SewBar::refresh() {
    if (!current)
        return;
    const SewPlayback& play = current->playback;
    const std::size_t p = whole(current->position);
    playButton->set_text(localizedString(current->playing ? "Pause" : "Play"));
    speedButton->set_text(speedCaption(current->speed));
    // Left alone while the user drags, so that refresh does not fight the drag.
    if (!scrubber->sliding) {
        settingSlider = true;
        // An empty playback shows 0, which avoids a division by zero.
        scrubber->set_value(play.empty() ? 0.0f : float(double(p) / double(play.recordCount())),
                            false);
        settingSlider = false;
    }
    progress->set_text(sewPreviewText());
    thread->set_text(sewPreviewThreadText());
    // The swatch takes the colour of the thread being sewn at the current record.
    if (!play.colours().empty()) {
        const Rgba c = play.colours()[play.colourAt(p)].color;
        swatch->bgColor = SDL_Color{c.r, c.g, c.b, 255};
    }
    // The progress text ends at the bar's right edge.
    progress->x = x + w - progress->w - 10 * GUI_scale;
}

// Requests a redraw even when there is no bar to refresh.
void refreshBar() {
    if (current && current->bar)
        current->bar->refresh();
    GUI_RequestRedraw();
}

// Records per second at the speed, for the thread in sewing.
double recordsPerSecond() {
    // The machine rate in records per second: 600 stitches per minute gives 10, and Ten gives 100.
    // The floor of 1 per minute keeps a zero rate from stalling playback.
    const double machine = double(std::max(current->options.stitchesPerMinute, 1)) / 60.0;
    switch (current->speed) {
        case SewSpeed::Normal:
            return machine;
        case SewSpeed::Ten:
            return machine * 10;
        case SewSpeed::Hundred:
            return machine * 100;
        case SewSpeed::ColourAtATime: {
            const SewPlayback& play = current->playback;
            const std::size_t k = play.colourAt(whole(current->position));
            // The current thread ends where the next one starts, or at the last record for the
            // final thread.
            const std::size_t end =
                k + 1 < play.colours().size() ? play.colourStart(k + 1) : play.recordCount();
            const double records = double(end - play.colourStart(k));
            // Sews the whole thread in about two seconds, but never slower than the machine: 4000
            // records give 2000 per second, while 10 records stay at the machine rate.
            return std::max(machine, records / kColourSeconds);
        }
    }
    return machine;
}

// Moves the playback on by the time since the last frame.
void tick() {
    const double now = sewPreviewClock();
    const double dt = current->clockStarted ? std::max(0.0, now - current->lastClock) : 0.0;
    current->lastClock = now;
    current->clockStarted = true;
    if (!current->playing)
        return;
    const SewPlayback& play = current->playback;
    double target = current->position + dt * recordsPerSecond();
    // Example: position 95, target 130, next thread starting at 100 gives position 100 and a
    // pause. Pressing play then continues in the new thread.
    if (current->speed == SewSpeed::ColourAtATime) {
        // Stops where the machine stops for the next thread.
        const std::size_t k = play.colourAt(whole(current->position));
        if (k + 1 < play.colours().size()) {
            const double stop = double(play.colourStart(k + 1));
            if (target >= stop) {
                target = stop;
                current->playing = false;
            }
        }
    }
    // Clamps at the end and pauses; play then restarts from 0.
    if (target >= double(play.recordCount())) {
        target = double(play.recordCount());
        current->playing = false;
    }
    current->position = target;
    refreshBar();
}

}  // namespace

// ---- starting and leaving ----

bool canStartSewPreview() {
    // Needs a document with at least one layer that has stitches.
    if (!theDocument)
        return false;
    for (const PESData& layer : theDocument->layers)
        if (layer.stitchCount > 0)
            return true;
    return false;
}

void startSewPreview() {
    // A second start while one is running does nothing.
    if (current || !canStartSewPreview() || !GUI_TopView)
        return;
    closeMainMenu();
    current = std::make_unique<Preview>();
    current->playback = SewPlayback::ofDocument(*theDocument, current->options);
    // An empty playback is dropped before any editor state is saved or the overlay begins, so
    // nothing needs restoring.
    if (current->playback.empty()) {
        current.reset();
        return;
    }
    current->drawing = std::make_unique<SewPreviewDrawing>(current->playback);
    current->canvasBefore = canvas;
    current->zoomSliderBefore = ui.zoomSlider ? ui.zoomSlider->get_value() : 0.0f;
    current->selectedBefore = theDocument->selectedIndex();
    beginMainWindowOverlay();
    // Places the bar just above the bottom bar, stretched to the toolbox's left edge and at least
    // 200 wide.
    const int y = GUI_windowHeight - kBottomBarHeight - kBarHeight;
    current->bar = new SewBar(GUI_TopView, y, std::max(200, toolboxLeft()));
    refreshBar();
}

void stopSewPreview() {
    if (!current)
        return;
    // current is cleared before teardown, so a callback fired while closing or restoring (such as
    // the slider's onChange) finds no preview and returns.
    std::unique_ptr<Preview> ending = std::move(current);
    if (ending->bar) {
        ending->bar->close();
        ending->bar->hide();
    }
    // The view and the selection as they were before the preview.
    canvas = ending->canvasBefore;
    if (ui.zoomSlider)
        ui.zoomSlider->set_value(ending->zoomSliderBefore, false);
    // Restores the selection only if it changed during the preview. It goes through the layer list
    // so the list shows it; -1 means nothing was selected.
    if (theDocument && ending->selectedBefore != theDocument->selectedIndex() && ui.layerList) {
        if (ending->selectedBefore >= 0)
            ui.layerList->selectIndex(ending->selectedBefore);
        else
            theDocument->deselect();
    }
    endMainWindowOverlay();
    GUI_RequestRedraw();
}

bool sewPreviewRunning() {
    return current != nullptr;
}

// ---- controls ----

void playSewPreview(bool play) {
    if (!current)
        return;
    // Play at the end starts again from the beginning.
    if (play && whole(current->position) >= current->playback.recordCount())
        current->position = 0;
    current->playing = play;
    // The next tick then starts timing afresh, so time spent paused is not counted.
    current->clockStarted = false;
    refreshBar();
}

bool sewPreviewPlaying() {
    return current && current->playing;
}

void stepSewPreview(long records) {
    if (!current)
        return;
    // Stepping back past the start clamps to 0; stepping past the end is clamped by
    // seekSewPreview.
    const long p = long(whole(current->position)) + records;
    seekSewPreview(std::size_t(std::max(0L, p)));
}

void stepSewPreviewColour(int colours) {
    if (!current || current->playback.colours().empty() || colours == 0)
        return;
    const SewPlayback& play = current->playback;
    const std::size_t p = whole(current->position);
    const long k = long(play.colourAt(p)), count = long(play.colours().size());
    if (colours > 0) {
        // Past the last thread is the end of the sewing.
        const long to = k + colours;
        // With three threads, +1 from thread 1 goes to the start of thread 2, and +2 goes to the
        // end of the sewing.
        seekSewPreview(to >= count ? play.recordCount() : play.colourStart(std::size_t(to)));
        return;
    }
    // Backwards from inside a thread (or from the end) the first step is that thread's start,
    // as a player's "previous" does.
    const bool inside = p > play.colourStart(std::size_t(k));
    // With threads starting at 0, 100 and 250: at p = 120, -1 goes to 100 (the start of this
    // thread); at p = 100, -1 goes to 0.
    const long to = std::max(0L, k + colours + (inside ? 1 : 0));
    seekSewPreview(play.colourStart(std::size_t(to)));
}

void seekSewPreview(std::size_t position) {
    if (!current)
        return;
    // Positions past the end clamp to recordCount. Any seek pauses playback.
    current->position = double(std::min(position, current->playback.recordCount()));
    current->playing = false;
    refreshBar();
}

std::size_t sewPreviewPosition() {
    return current ? whole(current->position) : 0;
}

void setSewPreviewSpeed(SewSpeed speed) {
    if (!current)
        return;
    current->speed = speed;
    refreshBar();
}

SewSpeed sewPreviewSpeed() {
    return current ? current->speed : SewSpeed::Normal;
}

GUI_View* sewPreviewBar() {
    return current ? current->bar : nullptr;
}

const SewPlayback* sewPreviewPlayback() {
    return current ? &current->playback : nullptr;
}

std::string sewPreviewText() {
    if (!current)
        return "";
    return current->playback.statusText(whole(current->position), localizedString);
}

std::string sewPreviewThreadText() {
    if (!current || current->playback.colours().empty())
        return "";
    const SewPlayback& play = current->playback;
    const std::size_t k = play.colourAt(whole(current->position));
    // Names the thread being sewn at the current record from its palette index.
    return threadName(play.colours()[k].paletteIndex);
}

// ---- the canvas hook ----

bool drawSewPreview(const CanvasView& view, const RenderSettings& rs) {
    // Returns false with no preview running, so the canvas draws the design as usual.
    if (!current)
        return false;
    // Ticks before drawing, so the picture aims at this frame's position.
    tick();
    // Advance draws toward the position within the frame budget, so after a long jump the picture
    // can lag behind for a few frames.
    current->drawing->advance(whole(current->position), view, rs.displayMode, rs.showJumpStitches,
                              sewPreviewFrameBudgetMs);
    current->drawing->present(view);
    // Playing, or a picture still catching up, needs the next frame at once.
    if (current->playing || current->drawing->drawnPosition() != whole(current->position))
        GUI_RequestRedraw();
    return true;
}
