/*
 * Turns design bytes into an imported layer and wraps it in an undoable append of that layer. The
 * static layerFrom helpers decode a PES buffer, any registry format or a MIVO buffer into a
 * PESData and finish it with prepareImportedPES. Each subclass runs its build step before the base
 * constructor and passes the layer together with a success flag, so a failed import leaves the
 * command with no redo or undo. Decoder messages go to a local FormatLog and are forwarded to the
 * document afterwards.
 */
#include "design/commands/ImportCommand.h"

#include <fstream>
#include <iterator>

#include "formats/ColorFile.h"
#include "formats/FormatRegistry.h"
#include "formats/Mivo.h"

namespace {

// Copies each collected line to the document log, keeping its level and module.
void forward(Document& doc, const FormatLog& log) {
    for (const auto& l : log.lines)
        doc.log(l.level, l.module, l.text);
}

}  // namespace

ImportCommand::ImportCommand(Document& document, const PESData& built, bool hasLayer)
    : Command(document, "Import"), layer(built) {
    if (!hasLayer)
        return;
    redo = [this] { doc.appendLayer(layer, layer.properties.text); };
    undo = [this] { doc.removeLayer(doc.layerCount() - 1); };
}

bool ImportCommand::layerFromPES(const std::vector<uint8_t>& bytes, PESData& out, FormatLog* log) {
    PES reader;
    // Both a failed load and a load that yields no sections count as unreadable.
    if (!reader.loadBuffer(0, bytes.data(), bytes.size(), log) || !reader.hasSections())
        return false;
    PESData layer;
    if (!layer.createFromPES(&reader, log))
        return false;
    // Only a fully built layer is moved into out; on every failure path out is left as the caller
    // passed it.
    layer.prepareImportedPES();
    out = std::move(layer);
    return true;
}

bool ImportCommand::layerFromFile(
    const std::vector<uint8_t>& bytes, const std::string& fileName,
    const std::function<bool(const std::string&, std::vector<uint8_t>&)>& readSibling,
    PESData& out, FormatLog* log, std::string& error) {
    // The format is detected from the contents and the file name. PES goes through layerFromPES so
    // it reads exactly as a PES buffer does, and a PES that fails there is not retried with the
    // general reader.
    const FormatEntry* format = detectFormat(bytes.data(), bytes.size(), fileName);
    if (format && std::string(format->name) == "PES") {
        if (layerFromPES(bytes, out, log))
            return true;
        error = "not a PES design this editor can read";
        return false;
    }
    DesignRead design = readDesign(bytes.data(), bytes.size(), fileName);
    if (!design.ok()) {
        error = design.error;
        return false;
    }
    // Colour files are looked for only when the format is flagged colorFile and a reader is
    // supplied. Candidates are tried in siblingNames order; the first that reads and parses to at
    // least one colour is applied, and unreadable or empty candidates are skipped.
    if (format && format->colorFile && readSibling) {
        for (const std::string& sibling : colorfile::siblingNames(fileName)) {
            std::vector<uint8_t> colors;
            if (!readSibling(sibling, colors))
                continue;
            const std::vector<Rgba> list = colorfile::parse(sibling, colors.data(), colors.size());
            if (!list.empty()) {
                colorfile::apply(list, design);
                break;
            }
        }
    }
    // A reader warning is logged, prefixed with the file name, without failing the import.
    if (!design.warning.empty() && log)
        log->add(2, "Import", fileName + ": " + design.warning);
    PESData layer;
    layer.blocks = std::move(design.blocks);
    layer.computeBounds();
    // The stitch count is checked after computeBounds; a design that decodes to no stitches is
    // refused with a reason.
    if (layer.stitchCount == 0) {
        error = "the design has no stitches";
        return false;
    }
    layer.prepareImportedPES();
    out = std::move(layer);
    return true;
}

bool ImportCommand::layerFromMIVO(const std::vector<uint8_t>& bytes, PESData& out, FormatLog* log) {
    // An empty buffer is refused before loadMIVO sees it.
    if (bytes.empty())
        return false;
    PESData layer;
    if (!layer.loadMIVO(bytes, log))
        return false;
    layer.prepareImportedPES();
    out = std::move(layer);
    return true;
}

// ---- ImportCommandW

namespace {

// Reads the whole file in binary. An empty file still returns true, with no bytes.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

// Delegates to the private constructor so the file is read and decoded before the ImportCommand
// base is built from the result.
ImportCommandW::ImportCommandW(Document& document, const std::string& path)
    : ImportCommandW(document, build(document, path)) {}

ImportCommandW::ImportCommandW(Document& document, Built built)
    : ImportCommand(document, built.layer, built.ok), error_(std::move(built.error)) {}

ImportCommandW::Built ImportCommandW::build(Document& document, const std::string& path) {
    Built r;
    std::vector<uint8_t> bytes;
    // An unreadable path logs, sets the reason and returns with ok false and an empty layer.
    if (!readWholeFile(path, bytes)) {
        document.log(3, "PES", "File not found");
        r.error = "the file cannot be read";
        return r;
    }
    FormatLog log;
    // readWholeFile also serves as the sibling reader, so colour files are looked for on disk
    // beside path.
    r.ok = layerFromFile(bytes, path, readWholeFile, r.layer, &log, r.error);
    forward(document, log);
    return r;
}

// ---- ImportBufferCommand

ImportBufferCommand::ImportBufferCommand(Document& document, const std::vector<uint8_t>& bytes)
    : ImportBufferCommand(document, build(document, bytes)) {}

ImportBufferCommand::ImportBufferCommand(Document& document, std::pair<bool, PESData> built)
    : ImportCommand(document, built.second, built.first) {}

std::pair<bool, PESData> ImportBufferCommand::build(Document& document,
                                                    const std::vector<uint8_t>& bytes) {
    // Starts as failed with an empty layer; layerFromPES replaces the layer only on success.
    std::pair<bool, PESData> r{false, PESData()};
    document.log(0, "", "ImportBufferCommand OK");
    FormatLog log;
    r.first = layerFromPES(bytes, r.second, &log);
    forward(document, log);
    document.log(0, "", "Create PES");
    return r;
}

// ---- ImportMIVOBufferCommand

ImportMIVOBufferCommand::ImportMIVOBufferCommand(Document& document,
                                                 const std::vector<uint8_t>& bytes)
    : ImportMIVOBufferCommand(document, build(document, bytes)) {}

ImportMIVOBufferCommand::ImportMIVOBufferCommand(Document& document, std::pair<bool, PESData> built)
    : ImportCommand(document, built.second, built.first) {}

std::pair<bool, PESData> ImportMIVOBufferCommand::build(Document& document,
                                                        const std::vector<uint8_t>& bytes) {
    std::pair<bool, PESData> r{false, PESData()};
    FormatLog log;
    // As for PES buffers: failure leaves the flag false and the layer empty, with any messages
    // still forwarded.
    r.first = layerFromMIVO(bytes, r.second, &log);
    forward(document, log);
    return r;
}
