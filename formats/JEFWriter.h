// The Janome JEF writer: the header with the smallest hoop that holds the design's extent
// (200 x 200 mm when none does), the nearest Janome thread of each block's colour, and the
// stitch stream of JanomePalette.h ending with 0x80 0x10. Moves longer than 12.7 mm are split
// into the fewest records of equal steps. The date field is fixed (2000-01-01 00:00:00) so that
// the same design always gives the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/DesignIO.h"

std::vector<uint8_t> writeJEF(const DesignWriteInput& in);

namespace jef {
// The hoop code for a design reaching these distances from the centre (0.1 mm, all >= 0).
int hoopCodeFor(int32_t left, int32_t top, int32_t right, int32_t bottom);
}  // namespace jef
