// One canvas frame's worth of the design: every layer from its own texture in index order, with
// the jump lines between consecutive layers when they are shown. The background goes before and
// the rulers after (StitchRenderer.h); the canvas view owns the frame.
#pragma once

#include "render/StitchRenderer.h"

class Document;
class LayerTextures;

// Layers without a texture of their own (never rendered, or no graphics memory) are skipped.
// Pictures the textures' maker finished off the main loop are put into the textures first, and
// zoomed-in layers are drawn from their sharp zoom detail when the maker keeps one.
void drawDocumentLayers(const Document& document, LayerTextures& textures,
                        const RenderSettings& settings, const CanvasView& view);
