#!/usr/bin/env bash
# Screenshots of the game as a player sees it, in a real window under Xvfb, kept in
# <build>/screenshots/ for people to look at: the loading screen, a run in a dense stretch, a
# gate and the results with three stars (art_screenshots_lost.sh takes the rest). Each must be a full-size picture (a plain-looking one is noted).
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$(dirname "$game")" && pwd)/screenshots
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

if ! command -v xvfb-run >/dev/null; then
    echo "SKIPPED: xvfb-run is not installed (scripts/setup installs xvfb)"
    exit 0
fi
export LP_NUM_THREADS=0
export LSAN_OPTIONS="suppressions=$here/../render/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
rm -f "$out"/{loading,run-dense,run-gate,results-three-stars}.png
mkdir -p "$out"

fail() {
    echo "art_screenshots: $1" >&2
    exit 1
}
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
# Moves the frame taken at game time $2 of shot folder $1 to <out>/$3.png and checks it; a
# fourth argument "may-be-plain" spares a screen still being built the note.
keep() {
    local from="$1/screenshot-$2.png" to="$out/$3.png"
    [ -f "$from" ] || fail "no frame at $2 s for $3"
    mv "$from" "$to"
    [ "$(png_size "$to")" = "540x960" ] || fail "$3 is $(png_size "$to")"
    # A blank or flat frame packs into a few kilobytes; a drawn one does not.
    # Only noted: on a loaded machine the frame may catch a fade, and people look at these.
    [ "${4:-}" = may-be-plain ] || [ "$(stat -c %s "$to")" -gt 40000 ] || echo "note: $3 looks plain"
}
# A stepped clock: game time runs as fast as frames are made, never waiting for real time.
window() { xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --stepped "$@" >/dev/null 2>&1; }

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
