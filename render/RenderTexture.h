// Layer textures that are render targets of the window's renderer (GUI_renderer), drawn by the
// stitch renderer. The editor's layer textures, and mes-cli's and the tools' offscreen drawing,
// use them.
#pragma once

#include <SDL.h>

#include "render/LayerTextures.h"

// A layer texture owned by the pool: destroyed with the last reference.
class RenderTexture : public LayerTexture {
public:
    RenderTexture();
    // A texture of another format and access (the rasteriser's streaming textures).
    RenderTexture(Uint32 format, int access);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    bool isValid() const override { return texture != nullptr; }
    SDL_Texture* texture = nullptr;
};

class RenderTextureMaker : public LayerTextureMaker {
public:
    std::shared_ptr<LayerTexture> create() override;
    void draw(const PESData& layer, LayerTexture& texture, int displayMode) override;

    bool failTextures = false;  // create gives null, as without graphics memory (tests)
    int texturesMade = 0;
};

// The SDL texture of a pool texture made by RenderTextureMaker (null for any other).
SDL_Texture* sdlTextureOf(LayerTexture* texture);
