#!/usr/bin/env bash
# The shipped composition end to end on a fresh save: the tutorial run plays itself, its
# results go home, the day's gift is closed, the first song of the list is played to its
# results, and those go home again. Every scene checks its links when it is built; none may
# be empty, so the log holds no "link not connected" line and the run ends with code 0.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# The stepped clock fixes every time: the tutorial's results open at about 136.6 s (HOME a
# few seconds later), home offers the day's gift (closed by its cross), then the first row's
# Play; that run's results open at about 269 s.
cat > "$dir/session.txt" <<'SCRIPT'
140 tap 240 1730
146 tap 910 320
148 tap 900 666
273 tap 240 1730
SCRIPT
printf 'interstitial_load fail none\ninterstitial_load fail none\ninterstitial_load fail none\n' > "$dir/ads.txt"
code=0
"$game" --headless --autoplay --seconds 285 --now 2027-03-01T09:00:00 --data-dir "$dir/data" \
    --script "$dir/session.txt" --ads-script "$dir/ads.txt" --log "$dir/log.txt" >/dev/null 2>&1 || code=$?
log="$dir/log.txt"
if grep -q "^link not connected: " "$log"; then
    grep "^link not connected: " "$log"
    fail "links left empty"
fi
[ "$code" = 0 ] || fail "the game ended with code $code"
grep -qx "First Load Player Data" "$log" || fail "no fresh save"
# In order: loading, the tutorial run and its results, home, a song started from the list, its
# results, home again.
awk '/^scene: 0.Loading$/ && !a {a=NR} /^scene: 2.Game$/ && a && !b {b=NR} /^Results at / && b && !c {c=NR}
     /^scene: 1.Home$/ && c && !d {d=NR} /^scene: 2.Game$/ && d && !e {e=NR} /^Results at / && e && !f {f=NR}
     /^scene: 1.Home$/ && f && !g {g=NR} END {exit !g}' "$log" ||
    fail "the session did not run loading, tutorial, results, home, a song, results, home"
echo "1 passed, 0 failed"
