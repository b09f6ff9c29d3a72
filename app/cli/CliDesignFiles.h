// Reading an embroidery design of any format the registry reads, for the mes-cli commands: the
// file, the format found from its start or its name, and the colours of a colour file beside a
// design whose format has none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/PESData.h"
#include "formats/DesignIO.h"
#include "formats/FormatRegistry.h"

namespace cli {

// Reads the design of PATH whose bytes are BYTES with the registry. On success returns the
// format and fills DESIGN (with the colours of "NAME.edr", ".col" or ".inf" beside PATH when the
// format stores none, and colorFile naming that file); otherwise prints
// "mes-cli COMMAND: PATH: reason" on standard error and returns null.
const FormatEntry* readRegistryDesign(const char* command, const std::string& path,
                                      const std::vector<uint8_t>& bytes, DesignRead& design,
                                      std::string* colorFile = nullptr);

// A layer of the design's blocks with its bounds and counts computed (not centred).
PESData layerOf(const DesignRead& design);

}  // namespace cli
