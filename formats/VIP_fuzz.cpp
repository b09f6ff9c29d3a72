// Fuzz target: the VIP reader (and the section decompressor under it) on arbitrary bytes.

#include "formats/DesignFuzz.h"
#include "formats/HUS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWriteRead(data, size, readVIP, nullptr);
    return 0;
}
