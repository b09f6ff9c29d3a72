// Fuzz target: the XXX reader on arbitrary bytes, and its writer on what it read.

#include "formats/DesignFuzz.h"
#include "formats/XXX.h"
#include "formats/XXXWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWriteRead(data, size, readXXX, writeXXX);
    return 0;
}
