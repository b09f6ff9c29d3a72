// The stand-alone PEC writer: "#PEC0001" followed by the PEC block our PES writer makes (label
// with the colour list, stitch stream ending 0xFF, thumbnails). Positions are kept as in
// writePESDesign.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/DesignIO.h"

std::vector<uint8_t> writePEC(const DesignWriteInput& in);
