// A border generated around a text layer. Its stitches are kept like an imported design's, and
// projects store it as one (type 1), so files stay readable by every earlier version; read back,
// it is an imported design.
#pragma once

#include "design/layers/DesignKind.h"

class BorderKind : public DesignKind {
public:
    int32_t type() const override { return kLayerBorder; }
    int32_t projectType() const override { return kLayerPES; }
    // Shown with the imported designs' icon: to the user a border is stitches like those.
};
