// Animated GIF files for mes-cli preview. Built on giflib where the build has it (GifWriter.cpp);
// a build without it (the Windows one) has GifWriterNone.cpp, which writes nothing and says why.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// Writes frames of w x h pixels (ARGB, rows top to bottom) as a looping animation, a tenth of a
// second a frame and two seconds on the last. On failure returns false with `error` set.
bool writeGif(const std::string& path, int w, int h, const std::vector<std::vector<Uint32>>& frames,
              std::string& error);
