// The sew preview's picture: the design drawn up to the current record into one texture the size
// of the canvas, with the look of the layer textures (thread sprites at the canvas's zoom).
//
// Drawing is incremental: each frame adds only the records sewn since the last one. Every
// `spacing` records a copy of the picture is kept (a checkpoint), so going back, or forward past
// a checkpoint already made, starts from the nearest one instead of from the first record. A
// frame spends at most its time budget on records; whatever is left is drawn in the next frames
// (drawnPosition() says how far the picture is).
//
// On top of the picture, present() marks the needle. Jumps are thin dashed lines and trims a
// small scissors mark, both drawn into the picture when the drawing is made with jumps shown.
//
// Units: design points in 0.1 mm; the picture in the canvas viewport's pixels (CanvasView).
// Owns its textures (created on GUI_renderer, destroyed with the object or by reset). Main
// thread only. The playback is not owned and must outlive the drawing.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <map>

#include "design/SewPlayback.h"
#include "render/StitchRenderer.h"

class SewPreviewDrawing {
public:
    // maxCheckpoints copies of the picture at most; spacing follows from the design's size.
    explicit SewPreviewDrawing(const SewPlayback& playback, int maxCheckpoints = 32);
    ~SewPreviewDrawing();
    SewPreviewDrawing(const SewPreviewDrawing&) = delete;
    SewPreviewDrawing& operator=(const SewPreviewDrawing&) = delete;

    // Brings the picture towards position `target` for this view, spending at most budgetMs
    // milliseconds on records (0: no limit). A different view, display mode or jump setting
    // starts the picture again. Returns drawnPosition(). Leaves the render target as it was
    // (the default one).
    std::size_t advance(std::size_t target, const CanvasView& view, int displayMode, bool showJumps,
                        double budgetMs);

    // Copies the picture into the canvas viewport and marks the needle at the drawn position.
    void present(const CanvasView& view) const;

    // The position the picture shows.
    std::size_t drawnPosition() const { return drawn_; }
    // The records between two checkpoints, and the checkpoints kept so far.
    std::size_t spacing() const { return spacing_; }
    std::size_t checkpointCount() const { return checkpoints_.size(); }
    // Records drawn by the last advance (the work it did), and where it started from.
    std::size_t recordsDrawnLastAdvance() const { return lastDrawn_; }
    // The picture itself (null before the first advance or without graphics memory).
    SDL_Texture* texture() const { return picture_; }

    // Drops the picture and the checkpoints (a new window size: they are made again).
    void reset();

private:
    struct ViewKey {
        float zoom = 0;
        int ox = 0, oy = 0, w = 0, h = 0, displayMode = 0;
        bool showJumps = false;
        bool operator==(const ViewKey& o) const {
            return zoom == o.zoom && ox == o.ox && oy == o.oy && w == o.w && h == o.h &&
                   displayMode == o.displayMode && showJumps == o.showJumps;
        }
    };

    bool ensurePicture(const ViewKey& key);
    void clearPicture();
    void restore(std::size_t position, SDL_Texture* copy);
    void keepCheckpoint();
    void drawRecord(std::size_t i);

    const SewPlayback& play_;
    int maxCheckpoints_;
    std::size_t spacing_ = 1;
    ViewKey key_;
    bool haveKey_ = false;
    SDL_Texture* picture_ = nullptr;
    std::map<std::size_t, SDL_Texture*> checkpoints_;
    std::size_t drawn_ = 0;
    std::size_t lastDrawn_ = 0;
};
