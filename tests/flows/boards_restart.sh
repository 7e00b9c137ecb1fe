#!/usr/bin/env bash
# A player's score on the platform boards, headless: the first launch (a fresh save) plays the
# tutorial run by itself to the results, which report the song's best and the overall total
# to the games stand-in; it keeps them in the data folder. The next launch signs in again and
# the home's question for the player's overall rank is answered from the kept board.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

printf 'interstitial_load fail none\ninterstitial_load fail none\n' >"$dir/ads.txt"
"$game" --headless --autoplay --seconds 140 --now 2027-03-01T09:00:00 --data-dir "$dir/data" \
    --ads-script "$dir/ads.txt" --log "$dir/first.txt" >/dev/null 2>&1
first="$dir/first.txt"
grep -q "^Results at " "$first" || fail "the tutorial run did not reach its results"
grep -qx "You've successfully logged in" "$first" || fail "no sign-in on the first launch"
[ "$(grep -cx 'post hi score sucess' "$first")" = 2 ] || fail "the results did not report two scores"

boards="$dir/data/games_boards.txt"
[ -f "$boards" ] || fail "no board file in the data folder"
song=$(awk '$1 == "board_first_light" && $2 == "local_player" {print $3}' "$boards")
total=$(awk '$1 == "overall_best" && $2 == "local_player" {print $3}' "$boards")
[ -n "$song" ] && [ "$song" -gt 0 ] || fail "the song's board holds '$song'"
[ "$total" = "$song" ] || fail "one song played, yet the total is '$total' and the song '$song'"

"$game" --headless --seconds 17 --now 2027-03-01T10:00:00 --data-dir "$dir/data" \
    --ads-script "$dir/ads.txt" --log "$dir/second.txt" >/dev/null 2>&1
second="$dir/second.txt"
grep -q "^scene: 1.Home" "$second" || fail "the second launch did not reach home"
grep -qx "You've successfully logged in" "$second" || fail "no sign-in on the second launch"
grep -qx "Retrieved 1 scores" "$second" || fail "the kept board did not answer the rank question"
echo "1 passed, 0 failed"
