#!/usr/bin/env bash
# Sew Preview in the editor: a corpus design opened, Ctrl+P shows the bar over an empty hoop,
# Space plays for a second at 100x (stitches appear), Shift+Right twice steps to the third thread (more
# of the design), Escape gives the editor back as it was.
source "$(dirname "$0")/lib.sh"
DESIGN=$(cd "$(dirname "$0")/../../formats/testdata/corpus" && pwd)/frno7-libpes__complex-v6.pes
e2e_init "$1" 1024 673
e2e_start "$DESIGN"
H=673
canvas="40 60 700 480"                # the canvas above the bar, left of the toolbox
bar="0 $((H - 20 - 64)) 784 64"       # the bar over the canvas's bottom

# Shots are retaken until the region differs from the reference by more than the threshold.
shot_until() {  # NAME REFERENCE THRESHOLD X Y W H
    local name=$1 ref=$2 limit=$3 f i
    for i in $(seq 1 20); do
        f=$(e2e_shot "$name")
        [ "$(e2e_diff "$ref" "$f" "$4" "$5" "$6" "$7")" -gt "$limit" ] && break
        sleep 0.5
    done
    echo "$f"
}

start=$(e2e_shot start)
e2e_key ctrl+p
opened=$(shot_until opened "$start" 2000 $bar)
[ "$(e2e_diff "$start" "$opened" $bar)" -gt 2000 ] || e2e_fail "no Sew Preview bar"
[ "$(e2e_diff "$start" "$opened" $canvas)" -gt 500 ] || e2e_fail "the design is still drawn whole"

e2e_click 680 $((H - 20 - 64 + 19))   # the speed: 10x
e2e_click 680 $((H - 20 - 64 + 19))   # 100x
e2e_key space
sleep 1
e2e_key space
playing=$(shot_until playing "$opened" 20 $canvas)
[ "$(e2e_diff "$opened" "$playing" $canvas)" -gt 20 ] || e2e_fail "playing sewed nothing"
cp "$playing" "$E2E_OUT/sewpreview-playing.png"

e2e_key shift+Right
e2e_key shift+Right
third=$(shot_until third "$playing" 200 $canvas)
[ "$(e2e_diff "$playing" "$third" $canvas)" -gt 200 ] || e2e_fail "the third thread shows nothing more"
cp "$third" "$E2E_OUT/sewpreview-third-colour.png"

e2e_key Escape
for i in $(seq 1 20); do
    left=$(e2e_shot left)
    [ "$(e2e_diff "$start" "$left" $canvas)" -le 50 ] && break
    sleep 0.5
done
[ "$(e2e_diff "$start" "$left" $canvas)" -le 50 ] || e2e_fail "Escape did not give the design back"
[ "$(e2e_diff "$start" "$left" $bar)" -le 50 ] || e2e_fail "the bar stayed"
[ -n "${SEW_E2E_SHOTS:-}" ] && cp "$playing" "$third" "$SEW_E2E_SHOTS/"
e2e_stop
echo "sew preview: bar shown, played, stepped to the third colour, left"
