#!/usr/bin/env bash
# Another machine's format end to end: a DST imported through the desktop's open dialog (our GTK
# helper, its filter listing every format), a text layer added over it, the whole design written
# as JEF through "Export Design..." and read back by mes-cli.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" 1024 673
if [ ! -x "$E2E_BIN/mes-file-dialog" ]; then
    echo "mes-file-dialog was not built (no GTK 3): nothing to test"
    exit 0
fi
W=1024 H=673 TX=$((1024 - 240)) TY=36
canvas="40 60 700 560"
dir=$E2E_TMP/work
mkdir -p "$dir"
dst="$(cd "$(dirname "$0")/../.." && pwd)/formats/testdata/corpus-formats/embmodder__Star.DST"
cp "$dst" "$dir/star.dst"

e2e_start
start=$(e2e_shot start)
# Import...: the menu's third row.
e2e_click 23 17
for i in 1 2 3; do e2e_key Down; done
e2e_key Return
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Import\.\.\.$' | head -1) ||
    e2e_fail "no import dialog"
xdotool windowfocus --sync "$win"
sleep 0.5
e2e_shot import-dialog >/dev/null
e2e_key ctrl+l
e2e_type "$dir/star.dst"
e2e_key Return
sleep 2
imported=$(e2e_shot imported)
[ "$(e2e_diff "$start" "$imported" $canvas)" -gt 500 ] || e2e_fail "the DST did not reach the canvas"

e2e_click $((TX + 138)) $((H - 35))    # add text (layer tool bar)
text=$(e2e_shot text)
[ "$(e2e_diff "$imported" "$text" $canvas)" -gt 100 ] || e2e_fail "no text layer over the design"

# Export Design...: New, Open..., Import..., ---, Save..., Save As..., Export Design...
e2e_click 23 17
for i in 1 2 3 4 5 6; do e2e_key Down; done
e2e_key Return
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Export Design\.\.\.$' | head -1) ||
    e2e_fail "no export dialog"
xdotool windowfocus --sync "$win"
sleep 0.5
e2e_key ctrl+a
e2e_type "$dir/both.jef"
e2e_key Return
for i in $(seq 1 50); do
    [ -f "$dir/both.jef" ] && break
    sleep 0.1
done
[ -f "$dir/both.jef" ] || e2e_fail "the JEF was not written"
"$E2E_BIN/mes-cli" info "$dir/both.jef" >"$E2E_OUT/info.txt" || e2e_fail "mes-cli cannot read the JEF"
grep -qi "JEF" "$E2E_OUT/info.txt" || e2e_fail "not read as JEF: $(cat "$E2E_OUT/info.txt")"
stitches=$(grep -oiE "stitches: *[0-9]+" "$E2E_OUT/info.txt" | grep -oE "[0-9]+" | head -1)
[ "${stitches:-0}" -gt 2500 ] || e2e_fail "the JEF holds too few stitches: $(cat "$E2E_OUT/info.txt")"
e2e_stop
echo "formats: DST imported, text added, JEF exported with $stitches stitches"
