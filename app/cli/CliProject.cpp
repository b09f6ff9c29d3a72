/*
 * Project loading for the command-line sub-commands. A path counts as a project by its suffix
 * alone. The document is given a font environment that reads whole files from the tool's data
 * folder before project bytes are parsed into it. The stitched box is folded from the bounds the
 * layers already carry.
 */
#include "app/cli/CliProject.h"
#include "app/cli/CliFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "design/ProjectFile.h"
#include "base/FileUtils.h"

namespace cli {

bool isProjectPath(const std::string& path) {
    // A path shorter than the five-character suffix cannot be a project; ".mpes" alone, exactly
    // five characters, passes.
    if (path.size() < 5)
        return false;
    std::string tail = path.substr(path.size() - 5);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".mpes";
}

FontEnv cliFontEnv() {
    FontEnv env;
    env.files.dataFolder = jsDataFolder();
    env.files.read = readWhole;
    return env;
}

bool loadProjectFile(const std::string& path, Document& document, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWhole(path, bytes)) {
        error = "cannot read " + path + " (" + lastSystemError() + ")";
        return false;
    }
    // A parse that fails is reported as an empty file, while a failed read carries the system's
    // own error text.
    if (!loadProject(document, bytes)) {
        error = path + " is empty";
        return false;
    }
    return true;
}

StitchedExtent stitchedExtent(const std::vector<const PESData*>& layers) {
    StitchedExtent e;
    for (const PESData* l : layers) {
        // Layers with no stitches are skipped so their bounds never widen the box; if every layer
        // is skipped, the box keeps its inverted start values and empty() holds.
        if (l->stitchCount == 0)
            continue;
        e.minX = std::min<int64_t>(e.minX, l->minX);
        e.minY = std::min<int64_t>(e.minY, l->minY);
        e.maxX = std::max<int64_t>(e.maxX, l->maxX);
        e.maxY = std::max<int64_t>(e.maxY, l->maxY);
    }
    return e;
}

}  // namespace cli
