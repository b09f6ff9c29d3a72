// Fuzz target: the HUS reader (and the section decompressor under it) on arbitrary bytes.

#include "formats/DesignFuzz.h"
#include "formats/HUS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWriteRead(data, size, readHUS, nullptr);
    return 0;
}
