// The one way from the document to what a machine receives: every layer with stitches merged in
// layer order, checked as the writer will write it, and written. The export to the stick, the
// editor's menu and mes-cli (convert, check, info, send) all go through here, so what is checked
// is what is sent.
//
// Units: design coordinates in 0.1 mm; hoop in millimetres. Pure code: no disk, no window.
#pragma once

#include <cstdint>
#include <vector>

#include "design/PESData.h"
#include "formats/SewingCheck.h"

class Document;

// The design as one layer: the layers merged in order (index 0 first). Layers without stitches
// (an empty text) add nothing. Without stitches at all the result has none.
PESData mergedDesign(const Document& document);

// The stitches of the merged design as the writer writes them around its centre, which a machine
// meets: the first stitch reached by a jump.
std::vector<StitchBlock> exportedStitches(const PESData& merged);

// What a machine meets when the merged design is written (the options' hoop, limits and speed;
// their origin becomes the design's centre).
SewingReport exportReport(const PESData& merged, SewingCheckOptions options);

// The merged design as the machine's PES file (version 5, for the given hoop).
std::vector<uint8_t> exportBytes(const PESData& merged, int hoopW, int hoopH);
