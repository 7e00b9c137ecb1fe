#!/usr/bin/env bash
# The game runs headless for one second of game time, exits 0 and logs its frames.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --seconds 1 --data-dir "$dir/data" --log "$dir/log.txt"
grep -q "^scene: " "$dir/log.txt"
grep -q "^frames: 60," "$dir/log.txt"
# Unknown options print usage and exit 2.
set +e
"$game" --no-such-option >/dev/null 2>"$dir/err.txt"
code=$?
set -e
[ "$code" -eq 2 ]
grep -q "usage:" "$dir/err.txt"
echo "1 passed, 0 failed"
