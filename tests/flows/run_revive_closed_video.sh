#!/usr/bin/env bash
# The revive video closed before its reward: the countdown, frozen while the video shows, runs
# on once it is closed; Revive works again (the second video pays and the run restarts), and
# left alone the countdown ends in the results.
set -euo pipefail
game=$1
. "$(dirname "$0")/lib/wrong_ball.sh"
ads=$'load_seconds 0.5\nshow_seconds 1\nshow close\nshow earn\ninterstitial_load fail none\ninterstitial_load fail none'
fail_lines="^(Play|Wrong ball|Continue|ContinuePlay|Results|HandleRewarded)"

# Revive tapped at 24.8 s: the video closes half a second later, unpaid. Revive again at 26 s:
# that video pays after a second and the run restarts.
wrong_ball_run revive_closed_video 30 $'24.8 tap 540 1355\n26 tap 540 1355' "$ads"
grep -q '^Continue offer at ' "$log" || fail "no revive offer"
grep -q '^ContinuePlay: the video closed without its reward' "$log" || fail "the closed video was not noticed"
grep -q '^Continue: died at ' "$log" || fail "the second Revive did not restart the run"
! grep -q '^Results at ' "$log" || fail "the results opened over a revive"
rm -rf "$dir"

# Revive tapped once, the video closed unpaid at 25.3 s: the countdown starts again from 3 there
# and the results open when it ends.
wrong_ball_run revive_closed_video 32 '24.8 tap 540 1355' "$ads"
grep -q '^ContinuePlay: the video closed without its reward' "$log" || fail "the closed video was not noticed"
results=$(grep -m1 '^Results at ' "$log") || fail "the results never opened"
results_at=$(sed 's/^Results at \([0-9.]*\) s:.*/\1/' <<<"$results")
awk -v r="$results_at" 'BEGIN { exit !(r > 28.2 && r < 28.5) }' ||
    fail "the results opened at $results_at s, not 3 s after the video closed at 25.3 s"
! grep -q '^Continue: died at ' "$log" || fail "an unpaid video revived the ball"
echo "1 passed, 0 failed"
