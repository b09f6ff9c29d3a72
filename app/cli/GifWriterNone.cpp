/*
 * Fills writeGif's error and returns false; this build writes no GIF file.
 */
#include "app/cli/GifWriter.h"

bool writeGif(const std::string&, int, int, const std::vector<std::vector<Uint32>>&,
              std::string& error) {
    error = "this build of mes-cli writes no GIF files (giflib is missing); write a .png strip";
    return false;
}
