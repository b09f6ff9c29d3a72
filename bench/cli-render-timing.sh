#!/usr/bin/env bash
# Times "mes-cli render" of the synthetic design of 1,000,000 stitches (bench/SyntheticDesign.h,
# written as PES by the synthetic-pes program of this folder) in the normal and 3D looks, three
# runs each, with the program as built (Release): wall time, processor time (user, system) and
# the largest resident memory. The aims on the project's 2-core machine: under 1 s wall in the
# normal look, 1.5 s in 3D. CLI=path/to/mes-cli times another build of the program (for example
# one of an older version, for a before-and-after).
#   bench/cli-render-timing.sh            (uses build/bin/mes-cli and build/bin/synthetic-pes)
#   BUILD=build-x bench/cli-render-timing.sh
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${BUILD:-$ROOT/build}/bin
CLI=${CLI:-$BIN/mes-cli}
[ -x "$CLI" ] || { echo "no $CLI: build the mes-cli target first" >&2; exit 1; }
[ -x "$BIN/synthetic-pes" ] || { echo "no $BIN/synthetic-pes: build that target first" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

"$BIN/synthetic-pes" "$WORK/synthetic.pes"
for mode in normal 3d; do
    for run in 1 2 3; do
        /usr/bin/time -f "$mode run $run: %e s wall, %U s user, %S s system, %M KB resident" \
            "$CLI" render "$WORK/synthetic.pes" -o "$WORK/out.png" --mode "$mode" >/dev/null
    done
done
