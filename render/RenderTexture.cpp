/*
 * Makes the pool's 2048 x 2048 SDL textures on GUI_renderer with alpha blending and draws layers
 * into them with the stitch renderer. By default they are ARGB8888 render targets; other formats
 * and access modes come through the second constructor.
 */
#include "render/RenderTexture.h"

#include "base/Log.h"
#include "gui/Globals.h"
#include "render/StitchRenderer.h"

RenderTexture::RenderTexture()
    : RenderTexture(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET) {}

RenderTexture::RenderTexture(Uint32 format, int access) {
    // Without a renderer the texture stays null, so isValid is false and create logs and returns
    // null.
    if (GUI_renderer)
        texture = SDL_CreateTexture(GUI_renderer, format, access, 2048, 2048);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

RenderTexture::~RenderTexture() {
    if (texture)
        SDL_DestroyTexture(texture);
}

std::shared_ptr<LayerTexture> RenderTextureMaker::create() {
    if (failTextures)
        return nullptr;
    auto t = std::make_shared<RenderTexture>();
    if (!t->isValid()) {
        GUI_LogError("SDLSmartTexture") << "SDL_CreateTexture fail";
        return nullptr;
    }
    ++texturesMade;
    return t;
}

void RenderTextureMaker::draw(const PESData& layer, LayerTexture& texture, int displayMode) {
    stitchrender::renderStitches(layer, sdlTextureOf(&texture), displayMode);
}

SDL_Texture* sdlTextureOf(LayerTexture* texture) {
    // Textures of other makers give null here rather than a wrong cast.
    auto* t = dynamic_cast<RenderTexture*>(texture);
    return t ? t->texture : nullptr;
}
