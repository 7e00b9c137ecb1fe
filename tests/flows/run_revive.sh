#!/usr/bin/env bash
# A scripted finger on a fresh save drives the ball into a wrong ball; the revive offer counts
# down untouched and the results open when it reaches 0; the replay button spends one life and
# puts the run back at its start.
set -euo pipefail
game=$1
. "$(dirname "$0")/lib/wrong_ball.sh"
# The offer a second after the death, the results 3 s after that, the button row up about 1 s
# later; no interstitial over the results.
wrong_ball_run run_revive 33 '30 tap 540 1730' $'interstitial_load fail none\ninterstitial_load fail none'
fail_lines="^(Play|Wrong ball|Continue|Results|SetIntValue PlayerLive)"
offer=$(grep -m1 '^Continue offer at ' "$log") || fail "no revive offer"
offer_at=$(sed 's/^Continue offer at \([0-9.]*\) s$/\1/' <<<"$offer")
results=$(grep -m1 '^Results at ' "$log") || fail "the results never opened"
results_at=$(sed 's/^Results at \([0-9.]*\) s:.*/\1/' <<<"$results")
# The countdown runs 3, 2, 1, 0 in physics steps: three seconds.
awk -v a="$offer_at" -v b="$results_at" 'BEGIN { d = b - a; exit !(d > 2.95 && d < 3.1) }' ||
    fail "the results came $offer_at -> $results_at, not 3 s after the offer"
[ "$(grep -c '^Results at ' "$log")" -eq 1 ] || fail "the results opened more than once"
lives=$(grep '^SetIntValue PlayerLive ' "$log" | head -1 | awk '{print $3}')
after=$(sed -n '/^Results at /,$p' "$log" | grep '^SetIntValue PlayerLive ' | head -1 | awk '{print $3}')
[ -n "$after" ] || fail "the replay spent no life"
[ "$after" -eq $((lives - 1)) ] || fail "lives $lives -> $after after one replay"
sed -n '/^SetIntValue PlayerLive '"$after"'/,$p' "$log" | grep -q '^initPos: 50' ||
    fail "the replay did not put the run back at its start"
echo "1 passed, 0 failed"
