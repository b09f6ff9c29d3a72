#!/usr/bin/env bash
# Fails when a source file includes one of our headers from a folder that its own folder may not
# use. The levels are the README's table "may include (ours)", read from there so that the README
# and this check cannot disagree. Tests and fuzz targets are held to their folder's level too.
#
#   check-levels.sh SOURCE_DIR
set -euo pipefail

src=$1
readme="$src/README.md"
declare -A allowed
folders=()

# Rows look like: | `design/` | `mes_design`: ... | formats, stitchfont |
while IFS= read -r line; do
    folder=$(sed -E 's/^\| `([a-z]+)\/` \|.*/\1/' <<<"$line")
    deps=$(awk -F'|' '{print $4}' <<<"$line")
    folders+=("$folder")
    case "$deps" in
        *"all of the above"*) allowed[$folder]="*" ;;
        *"nothing of ours"*) allowed[$folder]="" ;;
        *) allowed[$folder]=$(sed -E 's/\(.*\)//; s/,/ /g' <<<"$deps") ;;
    esac
done < <(grep -E '^\| `[a-z]+/` \| `mes_' "$readme")

if [ "${#folders[@]}" -lt 5 ]; then
    echo "include-levels: could not read the levels table from $readme" >&2
    exit 1
fi

status=0
for folder in "${folders[@]}"; do
    [ "${allowed[$folder]}" = "*" ] && continue
    [ -d "$src/$folder" ] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        target=$(sed -E 's/.*#include "([a-z_-]+)\/.*/\1/' <<<"$hit")
        [ "$target" = "$folder" ] && continue
        # Only folders of ours count; anything else is a system or third-party header.
        [[ " ${folders[*]} " == *" $target "* ]] || continue
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "include-levels: ${file#$src/} includes a header of $target/, above $folder/" >&2
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include "[a-z_-]+/' "$src/$folder" \
                 --include='*.h' --include='*.cpp' --include='*.hpp' || true)
done
[ "$status" -eq 0 ] && echo "include-levels: every folder includes only its own level and below"
exit "$status"
