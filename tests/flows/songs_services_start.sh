#!/usr/bin/env bash
# The loading scene starts the songs services in an empty data folder: the song cache folder
# is made and the nine interface sounds are loaded (each logged by name, none missing).
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --seconds 1 --data-dir "$dir/data" --log "$dir/log.txt"
[ -d "$dir/data/Songs" ]
for name in loading Bonus_Win buy_sound click die-explosion mystery_open_2 popup_open star MissionCompleted; do
    grep -qx "$name" "$dir/log.txt"
done
! grep -q "^Sound not loaded" "$dir/log.txt"
echo "1 passed, 0 failed"
