// Sew Preview: the editor shows the design being sewn, record by record, as the machine will sew
// what the export sends. A bar at the canvas's bottom holds Play/Pause, the colour steps, a scrub
// slider over every record, the speed (1x, 10x, 100x the machine's speed, or one colour at a
// time), the progress text ("Stitch 1,234 of 20,000 · Colour 2 of 5 · 12:40 left") and the thread
// in sewing with its name.
//
// Keys while it runs: Space plays and pauses, Left and Right step one record (with Shift one
// colour), Home and End go to the start and the end, Escape leaves. The document cannot be
// edited meanwhile: the preview is an overlay of the main window (beginMainWindowOverlay), so the
// toolbox, the menu, the canvas and the shortcuts take no input. Leaving gives the input back and
// puts the view and the selection back as they were. A change of the window size leaves too, as
// it closes the other overlays.
//
// The machine's speed is the sewing check's (SewingCheckOptions::stitchesPerMinute), so the
// time left at the start is the estimate of `mes-cli check` and the status line.
//
// Units: points for the bar; positions count records sewn (SewPlayback). Main thread only; the
// design is theDocument.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "render/StitchRenderer.h"

class GUI_View;
class SewPlayback;

enum class SewSpeed { Normal, Ten, Hundred, ColourAtATime };

// Whether the design has anything to sew (the menu row and Ctrl+P are enabled by it).
bool canStartSewPreview();
// Starts the preview of theDocument at its first record, paused. Does nothing while it runs,
// or without stitches.
void startSewPreview();
// Leaves the preview; the editor is as it was before it started.
void stopSewPreview();
bool sewPreviewRunning();

// The canvas's hook: while the preview runs, advances it by the time since the last frame, draws
// the design as sewn so far with the needle, and returns true (the layers are then not drawn).
// Returns false when it does not run.
bool drawSewPreview(const CanvasView& view, const RenderSettings& settings);

// ---- Controls, as the bar's buttons and keys use them (and tests).
void playSewPreview(bool play);
bool sewPreviewPlaying();
void stepSewPreview(long records);  // forwards or backwards, clamped; pauses
void stepSewPreviewColour(int colours);
void seekSewPreview(std::size_t position);  // pauses
std::size_t sewPreviewPosition();
void setSewPreviewSpeed(SewSpeed speed);
SewSpeed sewPreviewSpeed();

// ---- For tests.
// The bar, null while the preview does not run.
GUI_View* sewPreviewBar();
// The playback being shown (null while none).
const SewPlayback* sewPreviewPlayback();
// The progress text and the thread line as shown.
std::string sewPreviewText();
std::string sewPreviewThreadText();
// Where the time comes from, in seconds; SDL's ticks unless a test sets its own clock.
extern std::function<double()> sewPreviewClock;
// The longest a frame may spend on drawing records, in ms (0: no limit, for tests).
extern double sewPreviewFrameBudgetMs;
