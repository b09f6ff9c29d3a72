#!/usr/bin/env bash
# CPU use of the idle editor in a real X server (Xvfb): starts `mes` with fresh preferences, lets
# it settle, then reads the process's user and system time from /proc/PID/stat over a window of
# SECONDS (default 10) in which nothing happens, and prints it as a percentage of one core. The X
# server's own share (which pays for every frame the editor presents) is printed beside it.
#   bench/idle_cpu_xvfb.sh build/bin [SECONDS] [-- MES_ARGS...]
set -euo pipefail
BIN=$(cd "${1:-build/bin}" && pwd)
SECONDS_IDLE=${2:-10}
shift $(($# >= 2 ? 2 : $#))
[ "${1:-}" = "--" ] && shift
source "$(dirname "$0")/../app/e2e/lib.sh"
e2e_init "$BIN" 1024 673
e2e_start "$@"
sleep 2

hz=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks (fields 14 and 15 of /proc/PID/stat; the command
# name in field 2 may hold spaces, so count from the closing parenthesis).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
percent() { awk -v d="$1" -v hz="$hz" -v s="$SECONDS_IDLE" 'BEGIN { printf "%.1f", d * 100 / (hz * s) }'; }

mes0=$(ticks "$E2E_MES_PID")
x0=$(ticks "$E2E_XVFB_PID")
sleep "$SECONDS_IDLE"
mes1=$(ticks "$E2E_MES_PID")
x1=$(ticks "$E2E_XVFB_PID")

echo "idle editor over ${SECONDS_IDLE} s: mes $(percent $((mes1 - mes0))) % of a core," \
    "Xvfb $(percent $((x1 - x0))) %"
e2e_stop
