// Fuzz target: the JEF reader on arbitrary bytes, and its writer on what it read.

#include "formats/DesignFuzz.h"
#include "formats/JEF.h"
#include "formats/JEFWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWriteRead(data, size, readJEF, writeJEF);
    return 0;
}
