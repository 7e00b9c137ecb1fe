#!/usr/bin/env bash
# Start-up from an empty player folder goes to the tutorial run; the next launch goes home.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --seconds 15 --now 2027-03-01T09:00:00 --data-dir "$dir/data" --log "$dir/first.txt" 2>/dev/null
grep -q "^Skip Load Remote Config!$" "$dir/first.txt"
grep -q "^First Load Player Data$" "$dir/first.txt"
grep -q "^scene: 2.Game$" "$dir/first.txt"
[ -d "$dir/data/Songs" ]
[ -f "$dir/data/songconfig.csv" ]
"$game" --headless --seconds 15 --now 2027-03-01T10:00:00 --data-dir "$dir/data" --log "$dir/second.txt" 2>/dev/null
grep -q "^Normal Load Player Data$" "$dir/second.txt"
grep -q "^scene: 1.Home$" "$dir/second.txt"
echo "1 passed, 0 failed"
