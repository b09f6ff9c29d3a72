// Generated shapes (circle, heart, star, ...), made again from their shape properties.
#pragma once

#include "design/layers/LayerKind.h"

class ShapeKind : public LayerKind {
public:
    int32_t type() const override { return kLayerShape; }
    const char* typeName() const override { return "Shape Stitch"; }
    uint16_t icon() const override { return 0xF1DB; }  // "circle thin"
    LayerPanel panel() const override { return LayerPanel::Shape; }
    bool takesShape() const override { return true; }
    void writeProjectKeys(const LayerProperties& p, std::string& out) const override;
    void rebuild(Document& doc, int index) const override;
};
