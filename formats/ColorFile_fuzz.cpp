// Fuzz target: the colour file parsers on arbitrary bytes.

#include <cstdlib>

#include "formats/ColorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every kind reads at most one colour per 4 bytes (.edr), line (.col) or record (.inf).
    for (const char* name : {"a.edr", "a.col", "a.inf"}) {
        if (colorfile::parse(name, data, size).size() > size / 2 + 1)
            std::abort();
    }
    return 0;
}
