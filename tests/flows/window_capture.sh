#!/usr/bin/env bash
# The game opens its window under Xvfb, writes screenshots at the asked game times with the
# window's size, and refuses a bad --size or --screenshot-at.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

set +e
"$game" --size 12 >/dev/null 2>"$dir/err.txt"; code=$?
set -e
[ "$code" -eq 2 ] && grep -q "usage:" "$dir/err.txt"
set +e
"$game" --headless --screenshot-at 1,x >/dev/null 2>&1; code=$?
set -e
[ "$code" -eq 2 ]

if ! command -v xvfb-run >/dev/null; then
    echo "SKIPPED: xvfb-run is not installed (scripts/setup installs xvfb)"
    exit 0
fi
# llvmpipe without its rasteriser threads: the leak checker at exit trips over them.
export LP_NUM_THREADS=0
export LSAN_OPTIONS="suppressions=$here/../render/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# PNG width and height, from the IHDR chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --seconds 1.2 --data-dir "$dir/data" --log "$dir/log.txt" \
    --screenshot-at 0.5,1 --screenshot-dir "$dir/shots"
[ "$(png_size "$dir/shots/screenshot-0.5.png")" = "540x960" ]
[ "$(png_size "$dir/shots/screenshot-1.png")" = "540x960" ]
grep -q "^Screenshot .*screenshot-1.png" "$dir/log.txt"

xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --size 720x1280 --seconds 0.3 --data-dir "$dir/data" \
    --screenshot-at 0.1 --screenshot-dir "$dir/big"
[ "$(png_size "$dir/big/screenshot-0.1.png")" = "720x1280" ]

# Headless runs take no screenshots and say so.
"$game" --headless --seconds 0.2 --data-dir "$dir/data" --log "$dir/headless.txt" --screenshot-at 0.1 --screenshot-dir "$dir/none"
grep -q "Screenshots need the window" "$dir/headless.txt"
[ ! -e "$dir/none/screenshot-0.1.png" ]
echo "1 passed, 0 failed"
