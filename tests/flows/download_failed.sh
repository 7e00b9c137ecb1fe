#!/usr/bin/env bash
# A returning player starts a song that is not cached while the content server cannot be
# reached: after the ninth failed attempt the failure reaches the analytics log and the run
# does not start.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
now=2027-03-01T09:00:00
fail() { echo "FAILED: $*"; exit 1; }

# A loopback port nothing listens on.
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

"$game" --headless --seconds 16 --data-dir "$dir/data" --now "$now" --log "$dir/first.txt" >/dev/null 2>&1
grep -q "^scene: 2.Game" "$dir/first.txt" || fail "the first launch did not reach the tutorial run"

# Home arrives about 14.3 s in and offers the day's gift (closed); then PLAY on the second song.
printf '15.5 tap 910 320\n17.0 tap 900 956\n' >"$dir/script.txt"
"$game" --headless --seconds 30 --data-dir "$dir/data" --now "$now" --server "http://127.0.0.1:$port" \
    --log "$dir/log.txt" --analytics-log "$dir/analytics.txt" --script "$dir/script.txt" >/dev/null 2>&1 ||
    fail "the launch ended with a failure code"

log="$dir/log.txt"
grep -q "^LoadLevel 2.Game" "$log" || fail "the song did not start"
grep -q "^retryTime: 9 " "$log" || fail "fewer than nine attempts"
! grep -q "link not connected" "$log" || fail "a link was empty"
[ "$(grep -c '"event":"download_failed_new"' "$dir/analytics.txt")" = 1 ] ||
    fail "the failed download was not reported once"
grep -q '"download_failed_new","params":{"url":"neon_drift.mp3","error":"download_error","retry_times":9}' \
    "$dir/analytics.txt" || fail "the report lacks the song, the error or the attempts"
! grep -q "^scene: 2.Game" "$log" || fail "the run started without its song"
echo "1 passed, 0 failed"
