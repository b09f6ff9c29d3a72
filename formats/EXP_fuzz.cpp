// Fuzz target: the EXP reader on arbitrary bytes, and its writer on what it read.

#include "formats/DesignFuzz.h"
#include "formats/EXP.h"
#include "formats/EXPWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWriteRead(data, size, readEXP, writeEXP);
    return 0;
}
