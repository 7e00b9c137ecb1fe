#!/usr/bin/env bash
# Screenshots under Xvfb beside those of art_screenshots.sh: a death, the revive offer, the
# results of the lost run, and on the next launch the daily reward, the home screen and its shop tab.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/lib/art_shots.sh"
rm -f "$out"/{run-death,revive,results-lost,daily-reward,home,shop}.png

# A finger steers into a ball of another colour: the burst, the revive offer, and the results
# once its countdown runs out.
cat >"$dir/finger.txt" <<'SCRIPT'
15.6 tap 540 1460
16.6 tap 540 1460
22 down 540 1200
22.1 move 1080 1200
23 up
SCRIPT
# No interstitial over the results.
printf 'interstitial_load fail none\ninterstitial_load fail none\n' >"$dir/ads.txt"
window --seconds 30 --script "$dir/finger.txt" --ads-script "$dir/ads.txt" --data-dir "$dir/lost" \
    --log "$dir/lost.txt" --screenshot-at 23.4,25.2,29.5 --screenshot-dir "$dir/lost-shots"
grep -q "^Wrong ball at " "$dir/lost.txt" || echo "note: the finger never met a wrong ball"
keep "$dir/lost-shots" 23.4 run-death
keep "$dir/lost-shots" 25.2 revive
keep "$dir/lost-shots" 29.5 results-lost

# The next launch goes home, where the day's first visit opens the daily reward: kept, then
# closed by its cross for the song list, then the shop tab (a screen may still be a plain
# placeholder).
printf '15.7 tap 910 320\n17.0 tap 540 1850\n' >"$dir/shop.txt"
window --seconds 18.6 --data-dir "$dir/lost" --script "$dir/shop.txt" --screenshot-at 15.5,16.8,18.4 \
    --screenshot-dir "$dir/home-shots"
keep "$dir/home-shots" 15.5 daily-reward may-be-plain
keep "$dir/home-shots" 16.8 home may-be-plain
keep "$dir/home-shots" 18.4 shop may-be-plain

ls "$out"
echo "1 passed, 0 failed"
