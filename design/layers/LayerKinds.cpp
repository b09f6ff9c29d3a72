// The registry of layer kinds: one line per kind.

#include "design/layers/LayerKind.h"

#include "design/PESData.h"
#include "design/layers/BorderKind.h"
#include "design/layers/DesignKind.h"
#include "design/layers/ShapeKind.h"
#include "design/layers/TextKind.h"

namespace {

// File-scope singletons; the registry hands out their addresses, which stay valid for the whole
// run.
const TextKind kText;
const DesignKind kDesign;
const ShapeKind kShape;
const BorderKind kBorder;

}  // namespace

const std::vector<const LayerKind*>& layerKinds() {
    static const std::vector<const LayerKind*> kinds = {&kText, &kDesign, &kShape, &kBorder};
    return kinds;
}

// Linear search over the registered kinds; the first whose type matches is returned, and an
// unknown type falls back to the design kind.
const LayerKind& layerKind(int32_t type) {
    for (const LayerKind* k : layerKinds()) {
        if (k->type() == type)
            return *k;
    }
    return kDesign;
}

const LayerKind& layerKindOf(const PESData& layer) {
    return layerKind(layer.properties.type);
}
