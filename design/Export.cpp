/*
 * Turns a document into the export: mergedDesign folds every layer with stitches into one PESData
 * in layer order, and the other functions hand that merge's blocks and centre to the PES writer
 * and sewing check.
 */
#include "design/Export.h"

#include "design/Document.h"
#include "design/PESExport.h"

PESData mergedDesign(const Document& document) {
    PESData merged;
    for (const PESData& layer : document.layers) {
        if (layer.stitchCount > 0)
            merged.mergeLayer(layer);
    }
    merged.computeBounds();
    return merged;
}

std::vector<StitchBlock> exportedStitches(const PESData& merged) {
    return pes_writer::writtenBlocks(merged.blocks, merged.centerX, merged.centerY);
}

SewingReport exportReport(const PESData& merged, SewingCheckOptions options) {
    return checkSewingAsWritten(merged.blocks, merged.centerX, merged.centerY, options);
}

std::vector<uint8_t> exportBytes(const PESData& merged, int hoopW, int hoopH) {
    return writePES5(merged, hoopW, hoopH);
}
