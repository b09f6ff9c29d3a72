// Fuzz target: the TAP reader on arbitrary bytes, and its writer on what it read.

#include "formats/DST.h"
#include "formats/DSTWriter.h"
#include "formats/DesignFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWriteRead(data, size, readTAP, writeTAP);
    return 0;
}
