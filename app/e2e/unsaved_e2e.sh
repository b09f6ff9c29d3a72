#!/usr/bin/env bash
# Nothing is lost without asking: a layer, then New asks "Save changes?" and Cancel keeps the layer;
# a garbage project is refused with a message while the layer and the title stay; Exit with
# changes asks too. The question is shot in English, Thai and Japanese.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" 1024 673
W=1024 H=673 TX=$((1024 - 240)) TY=36
canvas="40 60 700 560"
dir=$E2E_TMP/files
mkdir -p "$dir"
printf 'not a project at all\n\001\002\003' >"$dir/garbage.mpes"

title() { xdotool getwindowname "$(xdotool search --onlyvisible --name 'Mivo Embroidery System' | head -1)"; }
# The editor's own boxes veil the window: the toolbox's light grey darkens while one is up.
veiled() { [ "$(e2e_pixel "$(e2e_shot "$1")" 1020 250)" != "EEF0F4" ]; }
shape() {
    e2e_click $((TX + 180)) $((TY + 18))   # Shape tab
    e2e_click $((TX + 174)) $((TY + 246))  # Create
}
# The settings file with only the language set (0 English, 1 Thai, 2 Japanese).
language() {
    printf "\\x65\\xff\\xff\\x00\\x00\\x0$1\\x00\\x00\\x00\\x00" >"$E2E_PREFS/.setting_v_101"
}

language 0
e2e_start
start=$(e2e_shot start)
shape
made=$(e2e_shot made)
[ "$(e2e_diff "$start" "$made" $canvas)" -gt 500 ] || e2e_fail "no shape"
case "$(title)" in "* MES - Mivo Embroidery System") ;; *) e2e_fail "no modified mark: $(title)" ;; esac

# Ctrl+N asks; Escape (Cancel) keeps the layer.
e2e_key ctrl+n
veiled question-en || e2e_fail "Ctrl+N did not ask"
e2e_key Escape
kept=$(e2e_shot kept)
[ "$(e2e_pixel "$kept" 1020 250)" = "EEF0F4" ] || e2e_fail "Escape left the question up"
[ "$(e2e_diff "$made" "$kept" $canvas)" -lt 50 ] || e2e_fail "Cancel did not keep the layer"

# Save it (the untitled design asks where), then open a garbage project: a message, and the
# layer and title stay.
e2e_key ctrl+s
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Save\.\.\.$' | head -1) ||
    e2e_fail "no save dialog"
xdotool windowfocus --sync "$win"
sleep 0.5
e2e_key ctrl+a
e2e_type "$dir/work"
e2e_key Return
sleep 1
[ -f "$dir/work.mpes" ] || e2e_fail "the project was not written"
[ "$(title)" = "work.mpes - Mivo Embroidery System" ] || e2e_fail "title after save: $(title)"
e2e_key ctrl+o
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Open\.\.\.$' | head -1) ||
    e2e_fail "no open dialog"
xdotool windowfocus --sync "$win"
sleep 0.5
e2e_key ctrl+l
e2e_type "$dir/garbage.mpes"
e2e_key Return
sleep 1
veiled garbage-box || e2e_fail "no message for the garbage project"
e2e_key Return
after=$(e2e_shot after-garbage)
[ "$(e2e_diff "$made" "$after" $canvas)" -lt 50 ] || e2e_fail "the garbage project changed the design"
[ "$(title)" = "work.mpes - Mivo Embroidery System" ] || e2e_fail "title after garbage: $(title)"

# A change, then Exit asks; Escape keeps the editor running.
e2e_key ctrl+z
e2e_click 23 17                          # the menu; Exit is its last row
e2e_click 60 $((TY + 599 - 12))  # one recent-file row: 23 rows of 23 points
sleep 0.5
veiled exit-question || e2e_fail "Exit did not ask"
e2e_key Escape
kill -0 "$E2E_MES_PID" 2>/dev/null || e2e_fail "the editor ended on Cancel"
e2e_stop

# The question in Thai and Japanese.
for lang in 1 2; do
    language $lang
    e2e_start
    shape
    e2e_key ctrl+n
    veiled question-$lang || e2e_fail "no question in language $lang"
    e2e_key Escape
    e2e_stop
done
