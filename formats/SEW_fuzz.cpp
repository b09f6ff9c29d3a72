// Fuzz target: the SEW reader on arbitrary bytes, and its writer on what it read.

#include "formats/DesignFuzz.h"
#include "formats/SEW.h"
#include "formats/SEWWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWriteRead(data, size, readSEW, writeSEW);
    return 0;
}
