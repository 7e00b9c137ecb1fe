#!/usr/bin/env bash
# Screenshots of the game as a player sees it, in a real window under Xvfb, kept in
# <build>/screenshots/ for people to look at: the loading screen, a run in a dense stretch, a
# gate and the results with three stars (art_screenshots_lost.sh takes the rest). Each must be a full-size picture (a plain-looking one is noted).
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/lib/art_shots.sh"
rm -f "$out"/{loading,run-dense,run-gate,results-three-stars}.png

# A fresh save plays the tutorial song with the bot: the loading logo, the road at a dense
# stretch, a gate ahead, and the results with three stars. The window's clock is stepped, so
# the whole song takes seconds, not its two and a half minutes.
# No interstitial over the results.
printf 'interstitial_load fail none\ninterstitial_load fail none\n' >"$dir/ads.txt"
window --autoplay --seconds 142 --ads-script "$dir/ads.txt" --data-dir "$dir/won" --log "$dir/won.txt" \
    --screenshot-at 12.6,44,101,141 --screenshot-dir "$dir/won-shots"
grep -q "^Run over: .*stars 3" "$dir/won.txt" || fail "the bot's run did not earn three stars"
keep "$dir/won-shots" 101 run-gate
keep "$dir/won-shots" 141 results-three-stars
keep "$dir/won-shots" 12.6 loading
keep "$dir/won-shots" 44 run-dense

ls "$out"
echo "1 passed, 0 failed"
