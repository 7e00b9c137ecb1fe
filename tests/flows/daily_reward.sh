#!/usr/bin/env bash
# A player's first two days of gifts, headless: after the first launch (a fresh save and the
# tutorial run), a launch the same morning offers day 1 over the home and a tap claims it; a
# launch the next morning offers day 2, and the double button's video (the ad stand-in pays)
# claims it twice over. The stored balance and streak follow each claim.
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
    "$game" --headless --seconds 17 --data-dir "$dir/data" --now "$1" --log "$2" \
        --ads-script "$dir/ads.txt" "${extra[@]}" >/dev/null 2>&1
}
printf 'load_seconds 0.5\nshow_seconds 0\nshow earn\n' >"$dir/ads.txt"

launch 2027-03-01T08:00:00 "$dir/first.txt"
grep -q "^scene: 2.Game" "$dir/first.txt" || fail "the first launch did not reach the tutorial run"
gold=$(pref PlayerGold)

# Home arrives about 14.3 s in and the gift window half a second later; CLAIM sits at
# (335, 1620) on the canvas, the video button at (745, 1620).
echo "15.5 tap 335 1620" >"$dir/claim.txt"
launch 2027-03-01T09:00:00 "$dir/day1.txt" "$dir/claim.txt"
grep -q "^Received: -1 Unlocked: 0$" "$dir/day1.txt" || fail "day 1 was not waiting"
[ "$(pref PlayerGold)" = "$((gold + 5))" ] || fail "gold $gold -> $(pref PlayerGold) for day 1"
[ "$(pref DailyGiftReceived)" = "0" ] || fail "day 1 not stored as claimed"

echo "15.5 tap 745 1620" >"$dir/double.txt"
launch 2027-03-02T09:00:00 "$dir/day2.txt" "$dir/double.txt"
grep -q "^Received: 0 Unlocked: 1$" "$dir/day2.txt" || fail "day 2 was not waiting"
grep -q "^X2_DIAMOND$" "$dir/day2.txt" || fail "the double button's video did not pay"
[ "$(pref PlayerGold)" = "$((gold + 5 + 12))" ] || fail "gold $((gold + 5)) -> $(pref PlayerGold) for day 2 doubled"
[ "$(pref DailyGiftReceived)" = "1" ] || fail "day 2 not stored as claimed"
[ "$(pref DailyGiftUnlocked)" = "1" ] || fail "unlocked $(pref DailyGiftUnlocked) after day 2"
echo "1 passed, 0 failed"
