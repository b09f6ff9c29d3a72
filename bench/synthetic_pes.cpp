// Writes the large synthetic design of the benchmarks (bench/SyntheticDesign.h) as a PES file,
// for the whole-process timings of mes-cli (bench/cli-render-timing.sh).
//   synthetic-pes OUT.pes [STITCHES]      (1,000,000 stitches in 10 colour runs by default)

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "bench/SyntheticDesign.h"
#include "design/PESData.h"
#include "design/PESExport.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: synthetic-pes OUT.pes [STITCHES]\n");
        return 2;
    }
    const int stitches = argc > 2 ? std::atoi(argv[2]) : 1000000;
    if (stitches < 10) {
        std::fprintf(stderr, "synthetic-pes: STITCHES must be at least 10\n");
        return 2;
    }
    PESData layer;
    for (StitchBlock& block : bench::satinColumns(stitches, 10))
        layer.appendBlock(std::move(block));
    layer.computeBounds();
    const std::vector<uint8_t> file = writePES5(layer, 400, 400);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return out ? 0 : 1;
}
