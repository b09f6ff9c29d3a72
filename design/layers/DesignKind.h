// Embroidery designs imported from a file (and merged layers): their stitches are the layer,
// stored in projects as an embedded PES file.
#pragma once

#include "design/layers/LayerKind.h"

class DesignKind : public LayerKind {
public:
    int32_t type() const override { return kLayerPES; }
    const char* typeName() const override { return "PES Stitch"; }
    uint16_t icon() const override { return 0xF1C5; }  // "file image"
    bool storesStitches() const override { return true; }
};
