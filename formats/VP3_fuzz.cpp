// Fuzz target: the VP3 reader on arbitrary bytes, and its writer on what it read.

#include "formats/DesignFuzz.h"
#include "formats/VP3.h"
#include "formats/VP3Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWriteRead(data, size, readVP3, writeVP3);
    return 0;
}
