#!/usr/bin/env bash
# The ad stand-in's script: a good one is taken, a bad one is refused with the line at fault.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'load_seconds 0.5\nshow_seconds 0\nshow close\n' >"$dir/good.ads"
"$game" --headless --seconds 2 --data-dir "$dir/data" --log "$dir/log.txt" --ads-script "$dir/good.ads" >/dev/null
grep -q "HandleRewardedAdLoaded event received" "$dir/log.txt"
printf 'show earn\nshow sometimes\n' >"$dir/bad.ads"
set +e
"$game" --headless --seconds 1 --data-dir "$dir/data" --ads-script "$dir/bad.ads" >/dev/null 2>"$dir/err.txt"
code=$?
set -e
[ "$code" -eq 2 ]
grep -q "line 2" "$dir/err.txt"
echo "1 passed, 0 failed"
