/*
 * Draws every layer of the document for one canvas frame. Pictures the maker finished off the main
 * loop are collected into the textures before any layer is drawn. When the maker keeps a zoom
 * detail, the detail's beginFrame and endFrame enclose every picture() call of the frame. Each
 * layer is drawn from its texture, or from its detail picture when there is one.
 */
#include "render/DocumentDraw.h"

#include "design/Document.h"
#include "gui/FrameRequests.h"
#include "render/LayerTextures.h"
#include "render/RenderTexture.h"
#include "render/ZoomDetail.h"

void drawDocumentLayers(const Document& doc, LayerTextures& textures,
                        const RenderSettings& settings, const CanvasView& view) {
    // Grey jump lines join the previous layer's last stitch to this layer's first, and only when
    // both layers have stitches, so layer 0 never gets one.
    const SDL_Color jump = {192, 192, 192, 255};
    textures.collectFinished();
    ZoomDetail* detail = textures.zoomDetail();
    if (detail)
        detail->beginFrame(view, GUI_Now());
    for (int i = 0; i < doc.layerCount(); ++i) {
        const PESData& l = doc.layers[i];
        LayerTexture* texture = textures.texture(i);
        // No detail picture is asked for a layer without a texture, and a null picture is passed
        // on to drawLayer as it is.
        const DetailPicture* picture =
            detail && texture ? detail->picture(l, texture, settings.displayMode) : nullptr;
        stitchrender::drawLayer(l, sdlTextureOf(texture), settings, view, picture);
        // Drawn even while a layer is dragged: only the layer's own jump lines are hidden then.
        if (settings.showJumpStitches && i >= 1 && doc.layers[i - 1].stitchCount > 0 &&
            l.stitchCount > 0)
            stitchrender::drawStitchLine(doc.layers[i - 1].lastStitch, l.firstStitch, view, jump);
    }
    if (detail)
        detail->endFrame();
}
