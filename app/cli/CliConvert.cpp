// mes-cli convert IN OUT [--to FORMAT] [--pes-version 1|5] [--hoop WxH] [--colors]
//
// Reads the design IN (a PES design, a design of any format of the registry, or a project) into
// a layer the way the editor imports it (centred on the hoop; a project is merged into one design
// as the export to the stick merges it) and writes it to OUT in the format of OUT's extension or
// of --to. A PES OUT is version 5 (sent to the machine) unless --pes-version 1 asks for the form
// kept inside project files; an OUT ending in ".mpes" gets a project holding the imported layer.
// The hoop size, in millimetres, goes into formats that store one; 100x100 unless given. --colors
// also writes "NAME.edr" beside an OUT whose format stores no colours. OUT is written next to
// itself first and renamed into place, so a failed write never leaves half a file under its name.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/CliCommands.h"
#include "app/cli/CliDesignFiles.h"
#include "app/cli/CliFiles.h"
#include "app/cli/CliProject.h"
#include "design/Export.h"
#include "design/PESData.h"
#include "design/PESExport.h"
#include "design/ProjectFile.h"
#include "formats/ColorFile.h"
#include "formats/FormatRegistry.h"
#include "formats/PES.h"

namespace {

// What OUT is written as: a project, a PES file (through the editor's own PES export), or
// another format of the registry.
struct Target {
    bool project = false;
    const FormatEntry* format = nullptr;  // null for a project
    int pesVersion = 5;
    bool colors = false;
    int hoopW = 100, hoopH = 100;
};

bool isPes(const Target& t) {
    return t.format && std::string(t.format->name) == "PES";
}

// The design's name for formats that store one: OUT's file name without its extension.
std::string labelOf(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Writes the layer (already centred) to OUT; prints the summary line.
int writeDesign(const PESData& layer, const std::string& outPath, const Target& t,
                const std::string& what) {
    std::vector<uint8_t> out;
    if (isPes(t)) {
        out = writePES(layer, t.pesVersion, t.hoopW, t.hoopH);
    } else {
        out = t.format->write(DesignWriteInput{&layer.blocks, t.hoopW, t.hoopH, labelOf(outPath)});
    }
    if (!cli::writeOutput("convert", outPath, out))
        return cli::kStatusFailed;
    std::string version = isPes(t) ? " version " + std::to_string(t.pesVersion) : "";
    std::printf("Wrote %s: %s%s%s, %d stitches in %zu colours, %zu bytes.\n", outPath.c_str(),
                t.format->name, version.c_str(), what.c_str(), layer.stitchCount,
                layer.colorList.size(), out.size());
    if (t.colors) {
        const std::string edr = colorfile::siblingNames(outPath)[0];
        if (!cli::writeOutput("convert", edr, colorfile::writeEdr(layer.blocks)))
            return cli::kStatusFailed;
        std::printf("Wrote %s: %zu colours.\n", edr.c_str(), layer.blocks.size());
    }
    return 0;
}

// A project merged into one design.
int convertProject(const std::string& inPath, const std::string& outPath, const Target& t) {
    Document doc;
    doc.fontEnv = cli::cliFontEnv();
    std::string error;
    if (!cli::loadProjectFile(inPath, doc, error)) {
        std::fprintf(stderr, "mes-cli convert: %s\n", error.c_str());
        return cli::kStatusFailed;
    }
    const PESData merged = mergedDesign(doc);
    if (merged.stitchCount == 0) {
        std::fprintf(stderr, "mes-cli convert: %s has no stitches\n", inPath.c_str());
        return cli::kStatusFailed;
    }
    return writeDesign(merged, outPath, t,
                       " of " + std::to_string(doc.layerCount()) + " layers merged");
}

// The design of a PES or PEC file as the editor imports it.
bool readPesLayer(const std::string& inPath, std::vector<uint8_t> bytes, PESData& layer) {
    PES reader;
    FormatLog log;
    if (!reader.loadFileContents(std::move(bytes), &log) || !reader.hasSections() ||
        !layer.createFromPES(&reader, &log)) {
        std::fprintf(stderr, "mes-cli convert: %s is not a PES file this editor can read\n",
                     inPath.c_str());
        for (const auto& line : log.lines) {
            if (line.level >= 3)
                std::fprintf(stderr, "  %s\n", line.text.c_str());
        }
        return false;
    }
    return true;
}

}  // namespace

namespace cli {

int convert(const Invocation& in) {
    const std::string inPath = in.operand(0);
    const std::string outPath = in.operand(1);
    Target t;
    hoopSize(in, "--hoop", t.hoopW, t.hoopH);
    t.project = isProjectPath(outPath) && !in.has("--to");
    if (!t.project) {
        t.format =
            in.has("--to") ? findFormatByName(in.text("--to")) : findFormatByExtension(outPath);
        if (in.has("--to") && (!t.format || !t.format->write))
            throw in.badValue("--to", "not a format mes-cli writes; see mes-cli formats");
        if (!t.format || !t.format->write)
            throw UsageError(outPath +
                             ": OUT must end in .mpes or the extension of a format mes-cli "
                             "writes (see mes-cli formats), or give --to FORMAT");
    }
    if (in.has("--pes-version")) {
        if (!isPes(t))
            throw in.badValue("--pes-version", "only a PES OUT has a version; leave it out");
        t.pesVersion = std::stoi(in.choice("--pes-version", {"1", "5"}, ""));
    }
    t.colors = in.has("--colors");
    if (t.colors && (!t.format || !t.format->colorFile))
        throw UsageError(
            "--colors: only formats without colours (DST, TAP, EXP) take a colour file");
    if (isProjectPath(inPath) && t.project)
        throw UsageError("IN and OUT are both projects; copy the file instead");
    if (isProjectPath(inPath))
        return convertProject(inPath, outPath, t);

    std::vector<uint8_t> bytes;
    if (!readInput("convert", inPath, bytes))
        return kStatusFailed;
    PESData layer;
    if (PES::hasDesignMagic(bytes.data(), bytes.size())) {
        if (!readPesLayer(inPath, std::move(bytes), layer))
            return kStatusFailed;
    } else {
        DesignRead design;
        if (!readRegistryDesign("convert", inPath, bytes, design))
            return kStatusFailed;
        layer = layerOf(design);
    }
    layer.prepareImportedPES();

    if (t.project) {
        Document doc;
        doc.appendLayer(layer, layer.properties.text);
        std::string written;
        if (!saveProject(doc, outPath, t.hoopW, t.hoopH, &written)) {
            std::fprintf(stderr, "mes-cli convert: cannot write %s (%s)\n", outPath.c_str(),
                         lastSystemError().c_str());
            return kStatusFailed;
        }
        std::printf("Wrote %s: project of 1 layer, %d stitches in %zu colours.\n", written.c_str(),
                    layer.stitchCount, layer.colorList.size());
        return 0;
    }
    return writeDesign(layer, outPath, t, "");
}

}  // namespace cli
