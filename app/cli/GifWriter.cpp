/*
 * Writes a sequence of ARGB frames to an animated, endlessly looping GIF89a file through giflib,
 * mapping every pixel onto one fixed global palette. The file gets a screen descriptor with that
 * palette and a looping application extension, then, for each frame, a graphics control extension,
 * an image descriptor and its rows. Writing stops at the first failing giflib call, the file is
 * always closed, and the first error message is left in `error`.
 */
#include "app/cli/GifWriter.h"

#include <gif_lib.h>

namespace {

// The index of the nearest colour of the 6 x 7 x 6 cube (levels 0, 51, .. 255 for red and
// blue, 0, 42, .. 252 for green).
int cubeIndex(Uint32 argb) {
    const int r = int((argb >> 16) & 0xFF), g = int((argb >> 8) & 0xFF), b = int(argb & 0xFF);
    // Each channel is rounded to its nearest level, e.g. 0x808080 gives r=3, g=3, b=3, so 3*42 +
    // 3*6 + 3 = 147.
    return (r * 5 + 127) / 255 * 42 + (g * 6 + 127) / 255 * 6 + (b * 5 + 127) / 255;
}

}  // namespace

bool writeGif(const std::string& path, int w, int h, const std::vector<std::vector<Uint32>>& frames,
              std::string& error) {
    int code = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &code);
    if (!gif) {
        error = GifErrorString(code);
        return false;
    }
    // Only 252 entries are filled. The last four stay black and no pixel maps to them.
    GifColorType cube[256] = {};
    for (int i = 0; i < 252; ++i) {
        cube[i].Red = GifByteType(i / 42 * 51);
        cube[i].Green = GifByteType(i / 6 % 7 * 42);
        cube[i].Blue = GifByteType(i % 6 * 51);
    }
    ColorMapObject* map = GifMakeMapObject(256, cube);
    EGifSetGifVersion(gif, true);  // 89a: the frame delays and the loop are extensions
    bool ok = map && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    // Loop for ever (the application extension browsers read).
    static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof netscape, netscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    // One row buffer is reused for every line of every frame.
    std::vector<GifPixelType> line(std::size_t(w), 0);
    for (std::size_t f = 0; ok && f < frames.size(); ++f) {
        GraphicsControlBlock gcb;
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        // A tenth of a second a frame, two seconds on the finished design.
        gcb.DelayTime = f + 1 == frames.size() ? 200 : 10;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < h; ++y) {
            for (int x = 0; x < w; ++x)
                line[std::size_t(x)] =
                    GifPixelType(cubeIndex(frames[f][std::size_t(y) * std::size_t(w) + x]));
            ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
        }
    }
    if (!ok)
        error = GifErrorString(gif->Error);
    GifFreeMapObject(map);
    // A close failure is reported only when no earlier error already filled `error`.
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        error = GifErrorString(code);
        ok = false;
    }
    return ok;
}
