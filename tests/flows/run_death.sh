#!/usr/bin/env bash
# A scripted finger on a fresh save: past the tutorial panel, the finger drags the ball to the
# right edge, into a ball of another colour. The run stops; one second later the continue offer
# opens; its video (the ad stand-in pays) revives the ball half a second of travel back, where
# the music waits, held, until the tap.
set -euo pipefail
game=$1
. "$(dirname "$0")/lib/wrong_ball.sh"
# The offer opens a second after the death; its video is paid at once; the tap resumes.
wrong_ball_run run_death 29 $'24.8 tap 540 1355\n28 tap 540 1460' \
    $'load_seconds 0.5\nshow_seconds 0\nshow earn'
death=$(grep -m1 '^Wrong ball at ' "$log") || fail "the ball never touched a wrong ball"
died_at=$(sed 's/^Wrong ball at \([0-9.]*\) s.*/\1/' <<<"$death")
clock=$(sed 's/.*clock \([0-9.]*\) s.*/\1/' <<<"$death")
offer=$(grep -m1 '^Continue offer at ' "$log") || fail "no continue offer"
offer_at=$(sed 's/^Continue offer at \([0-9.]*\) s$/\1/' <<<"$offer")
awk -v a="$died_at" -v b="$offer_at" 'BEGIN { d = b - a; exit !(d > 0.98 && d < 1.02) }' ||
    fail "the offer came $died_at -> $offer_at, not 1 s after the death"
cont=$(grep -m1 '^Continue: died at ' "$log") || fail "the continue did not restart the run"
died=$(sed 's/^Continue: died at \([0-9.]*\), restart at .*/\1/' <<<"$cont")
restart=$(sed 's/.*restart at \([0-9.]*\)$/\1/' <<<"$cont")
# Half a second of travel at 30 units a second.
awk -v d="$died" -v r="$restart" 'BEGIN { exit !((d - r) > 14.99 && (d - r) < 15.01) }' ||
    fail "restart $restart is not 15 units before $died"
# The second play starts with the music still held at the restart's song time.
play=$(grep '^Play: ' "$log" | sed -n 2p)
[ -n "$play" ] || fail "the run did not resume on the tap"
song=$(awk -v r="$restart" 'BEGIN { printf "%.2f", (r - 50) / 30 }')
held=$(sed -n 's/^Play: clock [0-9.]* s, music held at \([0-9.]*\) s$/\1/p' <<<"$play")
[ -n "$held" ] || fail "the music was not held until the tap: $play"
awk -v h="$held" -v s="$song" 'BEGIN { d = h - s; exit !(d > -0.01 && d < 0.01) }' ||
    fail "music held at $held s, the restart is at song time $song s"
awk -v c="$clock" 'BEGIN { exit !(c >= 5) }' || fail "the death came before the continue is offered"
echo "1 passed, 0 failed"
