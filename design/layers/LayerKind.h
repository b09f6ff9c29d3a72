// A kind of layer (text, imported design, shape, border): what the rest of the program asks of
// a layer's kind instead of testing LayerProperties::type. Adding a kind means one class here,
// its panel, and one line in the registry (LayerKinds.cpp).
//
// Kinds are stateless singletons owned by the registry; the references stay valid for the whole
// run. Pure code: no SDL, no disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/LayerProperties.h"

class Document;
class PESData;

// The toolbox panel that edits a kind's properties.
enum class LayerPanel { Font, Shape };

class LayerKind {
public:
    virtual ~LayerKind() = default;

    // The value of LayerProperties::type for this kind.
    virtual int32_t type() const = 0;
    // The "type" a project file stores for this kind (another kind's when this one is written
    // like it, so that older readers open the file).
    virtual int32_t projectType() const { return type(); }
    // The typeName a layer of this kind carries ("Font Stitch", "PES Stitch", "Shape Stitch").
    virtual const char* typeName() const = 0;
    // The Font Awesome code of the layer list's kind icon.
    virtual uint16_t icon() const = 0;
    // The panel that edits it.
    virtual LayerPanel panel() const { return LayerPanel::Font; }

    // ---- The control rules.
    // The text box, font, size, spacing and border controls act on it.
    virtual bool takesText() const { return false; }
    // The shape panel's "Replace" acts on it.
    virtual bool takesShape() const { return false; }

    // ---- The project file.
    // Its stitches are stored (as an embedded PES file) rather than made again from properties.
    virtual bool storesStitches() const { return false; }
    // The kind's own keys, appended as "key=value\n" lines after the common ones.
    virtual void writeProjectKeys(const LayerProperties& p, std::string& out) const {}
    // Makes layer index of the document again from its properties after a project was read
    // (text composed, shape generated); kinds that store their stitches have nothing to do.
    virtual void rebuild(Document& doc, int index) const {}
};

// The kind of a layer type; an unknown type counts as an imported design (its stitches are
// whatever the file held).
const LayerKind& layerKind(int32_t type);
const LayerKind& layerKindOf(const PESData& layer);
// Every kind, in type order.
const std::vector<const LayerKind*>& layerKinds();
