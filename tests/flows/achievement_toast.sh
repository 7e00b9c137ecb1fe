#!/usr/bin/env bash
# An achievement earned at launch, headless: after the first launch (a fresh save and the
# tutorial run), a launch the next morning counts the second day played, which earns "Days
# played: 2" (50 gold). Its toast slides in over the home and a tap on its claim button takes
# the gold at once; the stored balance and the claim follow.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
prefs_db="$dir/data/prefs.db"
. "$(dirname "$0")/lib/prefs.sh"
launch() {  # launch <local time> <log> [script]
    local extra=()
    [ -n "${3:-}" ] && extra=(--script "$3")
    "$game" --headless --seconds 17 --data-dir "$dir/data" --now "$1" --log "$2" "${extra[@]}" >/dev/null 2>&1
}

launch 2027-03-01T08:00:00 "$dir/first.txt"
grep -q "^scene: 2.Game" "$dir/first.txt" || fail "the first launch did not reach the tutorial run"
gold=$(pref PlayerGold)

# The day is counted once the start-up's 10 s wait is over; the toast then rests at the bottom
# from about 10.3 s to 13.1 s with its claim button at (865, 1799) on the canvas.
echo "11.5 tap 865 1799" >"$dir/claim.txt"
launch 2027-03-02T09:00:00 "$dir/day2.txt" "$dir/claim.txt"
log="$dir/day2.txt"
grep -q "^Unlock Achievement: Days2$" "$log" || fail "the second day did not earn its achievement"
grep -q "^Show Achievement Notice!$" "$log" || fail "no toast on the home"
grep -q "^Receive Achievement Id: 6$" "$log" || fail "the toast's claim did not claim it"
[ "$(pref PlayerGold)" = "$((gold + 50))" ] || fail "gold $gold -> $(pref PlayerGold) for the claim"
pref ReceivedAchievement | tr '|' '\n' | grep -qx "6" || fail "the claim is not stored: $(pref ReceivedAchievement)"
echo "1 passed, 0 failed"
