// Lines of text set in a stitch font, made again from their properties.
#pragma once

#include "design/layers/LayerKind.h"

class TextKind : public LayerKind {
public:
    int32_t type() const override { return kLayerText; }
    const char* typeName() const override { return "Font Stitch"; }
    uint16_t icon() const override { return 0xF031; }  // "font"
    bool takesText() const override { return true; }
    void rebuild(Document& doc, int index) const override;
};
