#!/usr/bin/env bash
# The results' share button under Xvfb: a finger steers into a wrong ball, the revive offer
# runs out, and on the results a tap on Share replaces the data folder's old screenshot.png
# with a capture of the screen and counts the share (SHARE_SONG). Headless, where nothing is
# drawn, the old picture still goes but no capture comes and nothing is counted.
set -euo pipefail
game=$1
. "$(dirname "$0")/lib/xvfb.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "results_share: $1" >&2
    grep -E "^(Results|Screenshot|ShareScreenshot)" "$dir"/*.txt >&2 || true
    exit 1
}
# The results show from 27 s; their button row is in by 30 s, Share at (840, 1730).
cat >"$dir/finger.txt" <<'SCRIPT'
15.6 tap 540 1460
16.6 tap 540 1460
22 down 540 1200
22.1 move 1080 1200
23 up
30.6 tap 840 1730
SCRIPT
printf 'interstitial_load fail none\ninterstitial_load fail none\n' >"$dir/ads.txt"
# run MODE DATA LOG: the lost run and its results, in a stepped window or headless.
run() {
    local mode=(--stepped)
    [ "$1" = headless ] && mode=(--headless)
    mkdir -p "$2"
    echo "an old picture" >"$2/screenshot.png"
    if [ "$1" = headless ]; then
        "$game" "${mode[@]}" --seconds 32 --script "$dir/finger.txt" --ads-script "$dir/ads.txt" \
            --data-dir "$2" --log "$3" >/dev/null 2>&1
    else
        xvfb-run -a -s "-screen 0 1080x1920x24" "$game" "${mode[@]}" --seconds 32 --script "$dir/finger.txt" \
            --ads-script "$dir/ads.txt" --data-dir "$2" --log "$3" >/dev/null 2>&1
    fi
}

run window "$dir/data" "$dir/window.txt"
grep -q "^Results at " "$dir/window.txt" || fail "the run never reached the results"
grep -q "^Screenshot .*/screenshot.png$" "$dir/window.txt" || fail "no capture was written"
[ "$(png_size "$dir/data/screenshot.png")" = "540x960" ] || fail "screenshot.png is not the 540x960 screen"
grep -q "^ShareScreenshot: " "$dir/window.txt" || fail "the capture was not shared"
prefs_db="$dir/data/prefs.db"
. "$(dirname "$0")/lib/prefs.sh"
[ "$(pref achi-SHARE_SONG)" = 1 ] || fail "SHARE_SONG is '$(pref achi-SHARE_SONG)', not 1"

run headless "$dir/headless" "$dir/headless.txt"
grep -q "^Results at " "$dir/headless.txt" || fail "the headless run never reached the results"
grep -q "Screenshot needs the window" "$dir/headless.txt" || fail "the headless share did not ask for a capture"
[ ! -e "$dir/headless/screenshot.png" ] || fail "the old picture is still there"
prefs_db="$dir/headless/prefs.db"
[ "$(pref achi-SHARE_SONG)" != 1 ] || fail "a share without a capture was counted"
echo "1 passed, 0 failed"
