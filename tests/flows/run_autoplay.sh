#!/usr/bin/env bash
# A fresh save, headless, the bot playing: the tutorial run of the first song jumps both road
# breaks, passes the song's end and finishes at the end gate with three stars and every point
# the plan offers ("Max Score").
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --autoplay --seconds 200 --data-dir "$dir/data" --log "$dir/log.txt" >/dev/null 2>&1
log="$dir/log.txt"
fail() {
    echo "run_autoplay: $1" >&2
    grep -E "Max Score|Jump Timer|Win|Wrong ball|Run over|READ_ERROR" "$log" >&2 || true
    exit 1
}
max=$(sed -n 's/^Max Score: \([0-9]*\)$/\1/p' "$log" | head -1)
[ -n "$max" ] || fail "no Max Score logged"
[ "$(grep -c '^Jump Timer: ' "$log")" -eq 2 ] || fail "expected two road switches"
grep -q '^Win$' "$log" || fail "the song end was not reached"
# The music (the player's, on the null device headless) kept in step with the run's clock,
# within a fixed step.
end=$(grep -m1 '^Song end: ' "$log") || fail "no song end line"
clock=$(sed 's/^Song end: clock \([0-9.]*\) s.*/\1/' <<<"$end")
music=$(sed -n 's/.*music playing at \([0-9.]*\) s$/\1/p' <<<"$end")
[ -n "$music" ] || fail "the music was not playing at the song end: $end"
awk -v c="$clock" -v m="$music" 'BEGIN { d = m - c; exit !(d > -0.02 && d < 0.02) }' ||
    fail "music at $music s, clock at $clock s"
! grep -q '^Wrong ball' "$log" || fail "the bot touched a wrong ball"
grep -q "^Run over: score $max, stars 3," "$log" || fail "expected score $max with three stars"
# The end gate finished the run: the results follow the song end, once.
[ "$(grep -c '^Run over: ' "$log")" -eq 1 ] || fail "the run should end once"
echo "1 passed, 0 failed"
